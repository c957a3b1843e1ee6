/*
 * Checks the text of a server host, builds the script's address from it and picks the io of a
 * launch. The io that launchIo returns is the one serverLink expects: 0 takes the given host, 1
 * the build's own. Both hosts pass the same check, and a refused one gives an empty link, with
 * which spiel_speichern sends nothing.
 */
#include "editions/web_address.hpp"

#include "editions/web_build.hpp"

namespace kwiba::web {
namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }
bool letterOrDigit(char c) { return digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool hexDigit(char c) { return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool validPort(std::string_view port) {
  // Five digits at most keep the sum below far from overflow; a leading zero is refused, and with
  // it port 0.
  if (port.empty() || port.size() > 5 || port[0] == '0') return false;
  long value = 0;
  for (char c : port) {
    if (!digit(c)) return false;
    value = value * 10 + (c - '0');
  }
  return value <= 65535;
}

// A DNS name or a dotted IPv4 address: labels of letters, digits and inner '-'.
bool validName(std::string_view name) {
  if (name.empty() || name.size() > 253) return false;
  // The bound includes the end of the name, so "a." yields a last, empty label and is refused.
  for (std::size_t start = 0; start <= name.size();) {
    std::size_t end = name.find('.', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view label = name.substr(start, end - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
      if (!letterOrDigit(c) && c != '-') return false;
    start = end + 1;
  }
  return true;
}

bool validIpv6(std::string_view inner) {
  if (inner.size() < 2 || inner.find(':') == std::string_view::npos) return false;
  for (char c : inner)
    if (!hexDigit(c) && c != ':' && c != '.') return false;
  return true;
}

}  // namespace

bool validServerHost(std::string_view host) {
  std::string_view port;
  if (!host.empty() && host.front() == '[') {
    // For "[::1]:8080" the inner part is "::1" and the rest ":8080".
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos || !validIpv6(host.substr(1, close - 1))) return false;
    const std::string_view after = host.substr(close + 1);
    if (after.empty()) return true;
    return after.front() == ':' && validPort(after.substr(1));
  }
  // Splits at the first colon, so an IPv6 address without brackets leaves a colon in the port and
  // fails there.
  if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
    port = host.substr(colon + 1);
    host = host.substr(0, colon);
    if (!validPort(port)) return false;
  }
  return validName(host);
}

std::string serverLink(int io, const std::optional<std::string>& hostname) {
  std::string_view host;
  if (io == 0 && hostname)
    host = *hostname;
  else if (io == 1)
    host = kFixedHost;
  // Also catches io 2 and a missing hostname, where host is still empty.
  if (!validServerHost(host)) return {};
  return "http://" + std::string(host) + std::string(kScriptPath);
}

std::optional<int> launchIo(std::optional<std::string_view> edition, bool hostnameGiven) {
  // A hostname turns a web build to io 0 but leaves a local build at 2.
  if (!edition) return kBuildIo <= 1 && hostnameGiven ? 0 : kBuildIo;
  if (*edition == "local") return 2;
  if (*edition == "web") return hostnameGiven ? 0 : 1;
  return std::nullopt;
}

}  // namespace kwiba::web
