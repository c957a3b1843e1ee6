#pragma once
// What the web tests share: one request run to its end, and the query and reply forms.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/curl_http_client.hpp"

namespace kwiba::webtest {

// Sends one GET and waits for its answer.
HttpReply fetch(http::CurlHttpClient& client, const std::string& url);

// "?a=1&b=2" with every name and value escaped by curl.
std::string query(const std::vector<std::pair<std::string, std::string>>& variables);

// The reply's variables, decoded.
std::map<std::string, std::string> replyVariables(const std::string& body);

// A complete save with the given kundenid; the values fit every check of the server.
std::vector<std::pair<std::string, std::string>> save(const std::string& kundenid);

}  // namespace kwiba::webtest
