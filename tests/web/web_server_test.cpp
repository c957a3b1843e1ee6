// The HTTP side in this process: connections kept alive, and connections that send slowly or nothing.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "loopback.hpp"
#include "../temp_folder.hpp"
#include "web_fixture.hpp"

namespace kwiba {
namespace {

using loopback::RawClient;
using webtest::fetch;

const std::string kLoad = "GET /kwiba/kwiba.php?kundenid=1234 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

std::string saveRequest(int games) {
  auto variables = webtest::save("1234");
  variables[2].second = std::to_string(games);
  return "GET /kwiba/kwiba.php" + webtest::query(variables) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

TEST(WebServer, KeepsTheConnectionFromSaveToSave) {
  testing::TempFolder dir;
  webtest::ServerInProcess server(dir / "kwiba.db");
  ASSERT_TRUE(server.started()) << server.error;
  RawClient machine(server.web->port());
  ASSERT_TRUE(machine.connected());
  for (int games = 1; games <= 3; ++games) {
    ASSERT_TRUE(machine.send(saveRequest(games))) << games;
    const std::string reply = machine.reply(5000);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
    EXPECT_NE(reply.find("gespeichert=ok"), std::string::npos) << reply;
    EXPECT_EQ(reply.find("Connection: close"), std::string::npos) << reply;
  }
  ASSERT_TRUE(machine.send(kLoad));
  EXPECT_NE(machine.reply(5000).find("daten=1500%3B%3B%3B%3B3%3B"), std::string::npos);
}

// More connections than workers that hold half a request, and as many that send nothing: a machine's
// load and save are answered while all of them are still open.
TEST(WebServer, SlowAndSilentConnectionsHoldNoWorker) {
  testing::TempFolder dir;
  webtest::ServerInProcess server(dir / "kwiba.db");
  ASSERT_TRUE(server.started()) << server.error;
  std::vector<std::unique_ptr<RawClient>> slow, silent;
  for (int i = 0; i < 100; ++i) {
    slow.push_back(std::make_unique<RawClient>(server.web->port()));
    ASSERT_TRUE(slow.back()->send(kLoad.substr(0, 30))) << i;
    silent.push_back(std::make_unique<RawClient>(server.web->port()));
    ASSERT_TRUE(silent.back()->connected()) << i;
  }
  http::CurlHttpClient machine;
  HttpReply saved = fetch(machine, server.url() + webtest::query(webtest::save("4321")));
  EXPECT_TRUE(saved.ok) << saved.error;
  HttpReply loaded = fetch(machine, server.url() + "?kundenid=4321");
  EXPECT_TRUE(loaded.ok) << loaded.error;
  EXPECT_EQ(webtest::replyVariables(loaded.body)["daten"], "1500;;;;12;3;50;90;800;0;2;1;0;1;0;;ok");
  for (auto* group : {&slow, &silent})
    for (const auto& client : *group) EXPECT_FALSE(client->closedByServer(0));
}

// The deadline is the request's, not its bytes': one that comes a byte at a time, well inside the
// idle timeout, is cut when its time is up, long before its last byte.
TEST(WebServer, RequestThatDoesNotArriveWholeInItsTimeIsCut) {
  testing::TempFolder dir;
  webtest::ServerInProcess server(dir / "kwiba.db", {.requestDeadline = std::chrono::milliseconds(500)});
  ASSERT_TRUE(server.started()) << server.error;
  const std::string request = kLoad.substr(0, kLoad.size() - 2) + "X-Slow: " + std::string(200, 'x') + "\r\n\r\n";
  RawClient dribbler(server.web->port());
  std::size_t sent = 0;
  while (sent < request.size() && dribbler.send(request.substr(sent, 1)) && !dribbler.closedByServer(50)) ++sent;
  EXPECT_LT(sent, request.size());
  EXPECT_GE(sent, 5u);  // not refused at once
  EXPECT_TRUE(dribbler.closedByServer(5000));

  // A connection that keeps its time is answered.
  RawClient machine(server.web->port());
  ASSERT_TRUE(machine.send(kLoad));
  EXPECT_EQ(machine.reply(5000).rfind("HTTP/1.1 200", 0), 0u);
}

}  // namespace
}  // namespace kwiba
