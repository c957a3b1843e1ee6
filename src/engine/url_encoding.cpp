/*
 * Turns name and value pairs into a URL-encoded query, and a reply body back into pairs. Encoding
 * accepts every byte, while decoding gives up at the first malformed pair and returns no partial
 * list.
 */
#include "engine/url_encoding.hpp"

namespace kwiba::web {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> decodePart(std::string_view part) {
  std::string out;
  out.reserve(part.size());
  for (std::size_t i = 0; i < part.size(); ++i) {
    const char c = part[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // Both hex digits must lie inside the part: "%4" at its end fails, while "%41" gives 4 * 16
      // + 1 = 65, an 'A'.
      if (i + 2 >= part.size()) return std::nullopt;
      const int hi = hexValue(part[i + 1]), lo = hexValue(part[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string urlEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // A plain char may be negative, and c >> 4 would then index before kHex; as unsigned, byte
    // 0xE4 becomes %E4.
    const auto c = static_cast<unsigned char>(ch);
    if (unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string encodeQuery(std::span<const Variable> variables) {
  std::string out;
  for (const auto& [name, value] : variables) {
    if (!out.empty()) out += '&';
    out += urlEncode(name);
    out += '=';
    out += urlEncode(value);
  }
  return out;
}

std::optional<Variables> decodeVariables(std::string_view body) {
  while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.remove_suffix(1);
  Variables out;
  if (body.empty()) return out;
  // A final '&' leaves start equal to the size, which yields one last empty pair; otherwise start
  // ends at size + 1.
  for (std::size_t start = 0; start <= body.size();) {
    std::size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view pair = body.substr(start, end - start);
    start = end + 1;
    if (pair.empty()) continue;  // "a=1&" or "a=1&&b=2"
    const std::size_t eq = pair.find('=');
    // "=1" and "a" fail the whole body, while "a=" passes with an empty value.
    if (eq == 0 || eq == std::string_view::npos) return std::nullopt;
    // The split comes before the decoding, so that an encoded %26 or %3D stays part of its text.
    auto name = decodePart(pair.substr(0, eq));
    auto value = decodePart(pair.substr(eq + 1));
    if (!name || !value) return std::nullopt;
    out.emplace_back(std::move(*name), std::move(*value));
  }
  return out;
}

}  // namespace kwiba::web
