#pragma once
// What the web tests share: one request run to its end, the query and reply forms, and the server
// in the test's own process.

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/curl_http_client.hpp"
#include "spielstand_db.hpp"
#include "web_server.hpp"

namespace kwiba::webtest {

// Sends one GET and waits for its answer.
HttpReply fetch(http::CurlHttpClient& client, const std::string& url);

// "?a=1&b=2" with every name and value escaped by curl.
std::string query(const std::vector<std::pair<std::string, std::string>>& variables);

// The reply's variables, decoded.
std::map<std::string, std::string> replyVariables(const std::string& body);

// The ";"-separated fields of a load reply's daten.
std::vector<std::string> datenFields(const std::string& daten);

// The place of a stored field's value in Spielstand::values.
std::size_t storedPlace(std::string_view name);

// A complete save with the given kundenid and games count (d1); the values fit every check of the server.
std::vector<std::pair<std::string, std::string>> save(const std::string& kundenid, int games = 12);
// That save's target on the server, and the whole GET a machine sends for it.
std::string saveTarget(const std::string& kundenid, int games);
std::string saveRequest(const std::string& kundenid, int games);
// The state a save's variables carry, as the server reads it.
server::Spielstand standOf(const server::Variables& save);

struct SaveOutcome {
  bool ok;
  std::string why;
};
// Queues the saves one after the other at once and waits until each is saved or has failed.
std::vector<SaveOutcome> saveAll(server::SpielstandDb& db, std::vector<server::Spielstand> stands);
// One save, waited for.
bool saveNow(server::SpielstandDb& db, const server::Spielstand& stand, std::string& error);

// The server's database and HTTP side in this process, on a free loopback port; the database reaches
// the disk through the SQLite VFS named, or the system's own.
struct ServerInProcess {
  explicit ServerInProcess(const std::filesystem::path& db, server::WebServerLimits limits = {},
                           const char* vfs = nullptr);
  bool started() const { return web != nullptr; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(web->port()) + "/kwiba/kwiba.php"; }

  std::string error;
  std::unique_ptr<server::SpielstandDb> db;
  std::unique_ptr<server::WebServer> web;
};

}  // namespace kwiba::webtest
