#pragma once
// The server address `link` of the web edition and the edition a launch asks for.

#include <optional>
#include <string>
#include <string_view>

namespace kwiba::web {

// The path of the server script on every server.
inline constexpr std::string_view kScriptPath = "/kwiba/kwiba.php";

// A host name (letters, digits, '-' in dot-separated labels), an IPv4 address or an IPv6 address in
// brackets, with an optional :PORT of 1 to 65535; nothing else (no scheme, user, path or blank).
bool validServerHost(std::string_view host);

// The address of the server script for the edition io 0 (the host `hostname`) or 1 (the build's fixed
// host); empty when the host is absent or not a valid server host, or for the local edition.
std::string serverLink(int io, const std::optional<std::string>& hostname);

// The io of a launch: `edition` is the word of --edition ("local" or "web"), absent for the build's
// own edition; the web edition plays io 0 with a --hostname and io 1 without. Nothing for another word.
std::optional<int> launchIo(std::optional<std::string_view> edition, bool hostnameGiven);

}  // namespace kwiba::web
