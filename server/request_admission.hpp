#pragma once
// What a request's head must be before its query is read. libmicrohttpd is lenient where two readers
// of the same bytes could disagree: it takes the first of two lengths and lets the bytes of the second
// run as the next request, and it hands the target over as a C string, so that what follows a NUL in
// the request line is lost without a word. Such a request is refused and its connection closed.

#include <optional>
#include <string>

struct MHD_Connection;

namespace kwiba::server {

// The request target as the URI callback is given it: a C string where libmicrohttpd parsed the
// request line, in place. The version the request handler is given stands right behind the target and
// the one byte that ended it, so a target cut short by a NUL of its own shows.
class RequestTarget {
 public:
  void take(const char* uri);
  const std::string& text() const { return text_; }
  bool endsBefore(const char* version) const { return end_ && end_ + 1 == version; }

 private:
  std::string text_;  // still URL-encoded
  const char* end_ = nullptr;
};

struct HeadRefusal {
  int status;
  std::string why;
};

// Why the request is refused at its head, or nothing: a target that is not all visible ASCII or was
// cut short, a length given twice or any transfer coding (400); a method other than GET (405); a body
// (413). A GET with Content-Length: 0 has no body.
std::optional<HeadRefusal> refusedHead(MHD_Connection* connection, const char* method, const char* version,
                                       const RequestTarget& target);

}  // namespace kwiba::server
