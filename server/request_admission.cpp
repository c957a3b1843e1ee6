/*
 * Judges a request by its head alone: take() records the target first, then refusedHead() holds it
 * against the version pointer and returns the first refusal that applies, framing before method,
 * so a POST with two lengths gets 400, not 405.
 */
#include "request_admission.hpp"

#include <microhttpd.h>
#include <strings.h>

#include <algorithm>
#include <cstring>

namespace kwiba::server {
namespace {

// A request target holds visible ASCII only: no space, no control character, no byte past 0x7e.
bool visibleAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

MHD_Result countLength(void* count, MHD_ValueKind, const char* name, const char*) {
  if (::strcasecmp(name, MHD_HTTP_HEADER_CONTENT_LENGTH) == 0) ++*static_cast<int*>(count);
  // MHD_YES keeps the iteration going, so a second length is counted too.
  return MHD_YES;
}

}  // namespace

void RequestTarget::take(const char* uri) {
  text_ = uri;
  // Points into the caller's buffer, not into text_, since endsBefore() compares addresses there.
  end_ = uri + text_.size();
}

std::optional<HeadRefusal> refusedHead(MHD_Connection* connection, const char* method, const char* version,
                                       const RequestTarget& target) {
  // With "/a", a NUL and "b" as target, text_ is "/a" and end_ + 1 points at the b, not at the
  // version.
  if (!target.endsBefore(version) || !visibleAscii(target.text()))
    return HeadRefusal{MHD_HTTP_BAD_REQUEST, "the request line holds a byte it may not"};
  int lengths = 0;
  MHD_get_connection_values(connection, MHD_HEADER_KIND, &countLength, &lengths);
  if (lengths > 1) return HeadRefusal{MHD_HTTP_BAD_REQUEST, "Content-Length is given twice"};
  if (MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_TRANSFER_ENCODING))
    return HeadRefusal{MHD_HTTP_BAD_REQUEST, "a Transfer-Encoding is not served"};
  if (std::strcmp(method, MHD_HTTP_METHOD_GET) != 0)
    return HeadRefusal{MHD_HTTP_METHOD_NOT_ALLOWED, "only GET is served"};
  const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
  // Compared as text, so "00" is refused just as "5" is.
  if (length && std::strcmp(length, "0") != 0) return HeadRefusal{MHD_HTTP_CONTENT_TOO_LARGE, "a GET carries no body"};
  return std::nullopt;
}

}  // namespace kwiba::server
