#include "web_fixture.hpp"

#include <curl/curl.h>

#include <future>

namespace kwiba::webtest {
namespace {

std::string escaped(const std::string& text) {
  char* e = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  std::string out = e ? e : "";
  curl_free(e);
  return out;
}

std::string unescaped(const std::string& text) {
  int length = 0;
  char* u = curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length);
  std::string out = u ? std::string(u, static_cast<std::size_t>(length)) : "";
  curl_free(u);
  return out;
}

}  // namespace

HttpReply fetch(http::CurlHttpClient& client, const std::string& url) {
  HttpReply answer;
  answer.error = "no answer";
  client.get(url, [&](const HttpReply& reply) { answer = reply; });
  client.waitIdle(15000);
  return answer;
}

std::string query(const std::vector<std::pair<std::string, std::string>>& variables) {
  std::string q;
  for (const auto& [name, value] : variables) {
    q += q.empty() ? '?' : '&';
    q += escaped(name);
    q += '=';
    q += escaped(value);
  }
  return q;
}

std::map<std::string, std::string> replyVariables(const std::string& body) {
  std::map<std::string, std::string> variables;
  std::size_t start = 0;
  while (start <= body.size()) {
    std::size_t end = body.find('&', start);
    if (end == std::string::npos) end = body.size();
    const std::string pair = body.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    if (!pair.empty()) variables[unescaped(pair.substr(0, equals))] = equals == std::string::npos ? "" : unescaped(pair.substr(equals + 1));
    start = end + 1;
  }
  return variables;
}

std::vector<std::string> datenFields(const std::string& daten) {
  std::vector<std::string> out(1);
  for (char c : daten) {
    if (c == ';')
      out.emplace_back();
    else
      out.back().push_back(c);
  }
  return out;
}

std::size_t storedPlace(std::string_view name) {
  const auto fields = server::storedFields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i]->name() == name) return i;
  return fields.size();
}

std::vector<std::pair<std::string, std::string>> save(const std::string& kundenid, int games) {
  return {{"kundenid", kundenid}, {"coins", "1500"}, {"d1", std::to_string(games)}, {"d2", "3"},   {"d3", "50"},
          {"d4", "90"},           {"d5", "800"},     {"d6", "V1.02"}, {"d7", "0"}, {"d8", "2"},
          {"d9", "1"},            {"d10", "0"},      {"d11", "1"},  {"d12", "0"},  {"sending", "ok"}};
}

std::string saveTarget(const std::string& kundenid, int games) {
  return "/kwiba/kwiba.php" + query(save(kundenid, games));
}

std::string saveRequest(const std::string& kundenid, int games) {
  return "GET " + saveTarget(kundenid, games) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

server::Spielstand standOf(const server::Variables& save) {
  return std::get<server::SaveRequest>(server::readRequest(save)).stand;
}

std::vector<SaveOutcome> saveAll(server::SpielstandDb& db, std::vector<server::Spielstand> stands) {
  std::vector<std::promise<SaveOutcome>> outcomes(stands.size());
  for (std::size_t i = 0; i < stands.size(); ++i)
    db.save(std::move(stands[i]),
            [&outcome = outcomes[i]](bool ok, const std::string& why) { outcome.set_value({ok, why}); });
  std::vector<SaveOutcome> all;
  for (auto& outcome : outcomes) all.push_back(outcome.get_future().get());
  return all;
}

bool saveNow(server::SpielstandDb& db, const server::Spielstand& stand, std::string& error) {
  const SaveOutcome outcome = saveAll(db, {stand}).front();
  error = outcome.why;
  return outcome.ok;
}

ServerInProcess::ServerInProcess(const std::filesystem::path& path, server::WebServerLimits limits, const char* vfs) {
  db = server::SpielstandDb::open(path.string(), error, vfs);
  if (!db) return;
  web = std::make_unique<server::WebServer>(*db, limits);
  if (!web->start("127.0.0.1", 0, error)) web.reset();
}

}  // namespace kwiba::webtest
