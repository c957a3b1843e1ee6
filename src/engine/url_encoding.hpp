#pragma once
// The variables of the web edition's requests and replies, URL-encoded.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kwiba::web {

// Every byte but the unreserved A-Z a-z 0-9 - . _ ~ as %XX, a space too.
std::string urlEncode(std::string_view text);

using Variable = std::pair<std::string_view, std::string>;
// name=value pairs joined by '&', each part encoded.
std::string encodeQuery(std::span<const Variable> variables);

using Variables = std::vector<std::pair<std::string, std::string>>;
// A reply body of URL-encoded variables ('+' a space); nothing when the body is not of that form. The
// empty body holds no variables; line breaks that end the body belong to none.
std::optional<Variables> decodeVariables(std::string_view body);

}  // namespace kwiba::web
