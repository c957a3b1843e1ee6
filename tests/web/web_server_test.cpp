// The HTTP side in this process: connections kept alive, and connections that send slowly or nothing.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../temp_folder.hpp"
#include "loopback.hpp"
#include "web_fixture.hpp"

namespace kwiba {
namespace {

using loopback::RawClient;
using webtest::fetch;

const std::string kLoad = "GET /kwiba/kwiba.php?kundenid=1234 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

using webtest::saveRequest;
using webtest::saveTarget;

std::string status(const std::string& reply) { return reply.substr(0, reply.find("\r\n")); }

TEST(WebServer, KeepsTheConnectionFromSaveToSave) {
  testing::TempFolder dir;
  webtest::ServerInProcess server(dir / "kwiba.db");
  ASSERT_TRUE(server.started()) << server.error;
  RawClient machine(server.web->port());
  ASSERT_TRUE(machine.connected());
  for (int games = 1; games <= 3; ++games) {
    ASSERT_TRUE(machine.send(saveRequest("1234", games))) << games;
    const std::string reply = machine.reply(5000);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
    EXPECT_NE(reply.find("gespeichert=ok"), std::string::npos) << reply;
    EXPECT_EQ(reply.find("Connection: close"), std::string::npos) << reply;
  }
  ASSERT_TRUE(machine.send(kLoad));
  EXPECT_NE(machine.reply(5000).find("daten=1500%3B%3B%3B%3B3%3B"), std::string::npos);
}

// A machine that saves on one connection, each save well inside the deadline after the last reply
// but the whole run far past it, is never cut.
TEST(WebServer, KeptAliveConnectionIsTimedFromItsLastReply) {
  testing::TempFolder dir;
  const auto deadline = std::chrono::milliseconds(1000);
  webtest::ServerInProcess server(dir / "kwiba.db", {.requestDeadline = deadline});
  ASSERT_TRUE(server.started()) << server.error;
  RawClient machine(server.web->port());
  for (int games = 1; games <= 8; ++games) {
    EXPECT_FALSE(machine.closedByServer(static_cast<int>(deadline.count() * 2 / 5))) << games;
    ASSERT_TRUE(machine.send(saveRequest("1234", games))) << games;
    EXPECT_EQ(status(machine.reply(5000)), "HTTP/1.1 200 OK") << games;
  }
}

struct RefusedHead {
  const char* name;
  std::string head;  // with any bytes that follow it on the connection
  std::string status;
};

void PrintTo(const RefusedHead& c, std::ostream* os) { *os << c.name; }

class RefusedHeads : public ::testing::TestWithParam<RefusedHead> {};

const std::string kHost = " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
const std::string kSmuggled = saveRequest("K-smuggled", 7);
const std::string kSaveOfNul = saveTarget("K-nul", 7);

// A head that could be read otherwise than the server reads it is answered and its connection closed,
// and nothing of it is stored: the save of K-smuggled or K-nul is never found.
TEST_P(RefusedHeads, AreAnsweredAndClosedAndStoreNothing) {
  testing::TempFolder dir;
  webtest::ServerInProcess server(dir / "kwiba.db");
  ASSERT_TRUE(server.started()) << server.error;
  RawClient client(server.web->port());
  ASSERT_TRUE(client.send(GetParam().head));
  const std::string reply = client.reply(5000);
  EXPECT_EQ(status(reply), GetParam().status) << reply;
  EXPECT_NE(reply.find("Connection: close"), std::string::npos) << reply;
  EXPECT_TRUE(client.closedByServer(5000));

  RawClient machine(server.web->port());
  for (const char* kundenid : {"K-smuggled", "K-nul"}) {
    ASSERT_TRUE(machine.send("GET /kwiba/kwiba.php?kundenid=" + std::string(kundenid) + kHost + "\r\n"));
    EXPECT_NE(machine.reply(5000).find("daten=1000%3B%3B%3B%3B0%3B"), std::string::npos) << kundenid;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Server, RefusedHeads,
    ::testing::Values(
        RefusedHead{"two_lengths",
                    "GET /kwiba/kwiba.php?kundenid=1234" + kHost + "Content-Length: 0\r\nContent-Length: " +
                        std::to_string(kSmuggled.size()) + "\r\n\r\n" + kSmuggled,
                    "HTTP/1.1 400 Bad Request"},
        RefusedHead{"two_lengths_alike",
                    "GET /kwiba/kwiba.php?kundenid=1234" + kHost + "Content-Length: 0\r\ncontent-length: 0\r\n\r\n" +
                        kSmuggled,
                    "HTTP/1.1 400 Bad Request"},
        RefusedHead{"chunked",
                    "GET /kwiba/kwiba.php?kundenid=1234" + kHost + "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n" +
                        kSmuggled,
                    "HTTP/1.1 400 Bad Request"},
        RefusedHead{"identity_coding",
                    "GET /kwiba/kwiba.php?kundenid=1234" + kHost + "Transfer-Encoding: identity\r\n\r\n" + kSmuggled,
                    "HTTP/1.1 400 Bad Request"},
        RefusedHead{"nul_before_unknown_variable",
                    "GET " + kSaveOfNul + std::string("\0&unknown=1", 11) + kHost + "\r\n", "HTTP/1.1 400 Bad Request"},
        RefusedHead{"nul_at_the_targets_end", "GET " + kSaveOfNul + std::string(1, '\0') + kHost + "\r\n",
                    "HTTP/1.1 400 Bad Request"},
        RefusedHead{"space_in_target", "GET " + kSaveOfNul + " &unknown=1" + kHost + "\r\n",
                    "HTTP/1.1 400 Bad Request"},
        RefusedHead{"tab_in_target", "GET " + kSaveOfNul + "\t" + kHost + "\r\n", "HTTP/1.1 400 Bad Request"},
        RefusedHead{"cr_in_target", "GET " + kSaveOfNul + "\r&unknown=1" + kHost + "\r\n", "HTTP/1.1 400 Bad Request"},
        RefusedHead{"delete_in_target", "GET " + kSaveOfNul + "\x7f" + kHost + "\r\n", "HTTP/1.1 400 Bad Request"},
        RefusedHead{"byte_past_ascii_in_target", "GET " + kSaveOfNul + "\xc3\xa4" + kHost + "\r\n",
                    "HTTP/1.1 400 Bad Request"},
        RefusedHead{"post", "POST " + kSaveOfNul + kHost + "Content-Length: 0\r\n\r\n",
                    "HTTP/1.1 405 Method Not Allowed"},
        RefusedHead{"put", "PUT " + kSaveOfNul + kHost + "\r\n", "HTTP/1.1 405 Method Not Allowed"},
        RefusedHead{"delete", "DELETE " + kSaveOfNul + kHost + "\r\n", "HTTP/1.1 405 Method Not Allowed"},
        RefusedHead{"get_with_a_body", "GET " + kSaveOfNul + kHost + "Content-Length: 5\r\n\r\nhello",
                    "HTTP/1.1 413 Content Too Large"}),
    [](const auto& info) { return std::string(info.param.name); });

// No length but 0 is no body: the request is served, and its connection kept.
TEST(WebServer, GetWithContentLengthZeroIsServed) {
  testing::TempFolder dir;
  webtest::ServerInProcess server(dir / "kwiba.db");
  ASSERT_TRUE(server.started()) << server.error;
  RawClient machine(server.web->port());
  const std::string save = saveRequest("1234", 5);
  ASSERT_TRUE(machine.send(save.substr(0, save.size() - 2) + "Content-Length: 0\r\n\r\n"));
  const std::string reply = machine.reply(5000);
  EXPECT_EQ(status(reply), "HTTP/1.1 200 OK") << reply;
  EXPECT_EQ(reply.find("Connection: close"), std::string::npos) << reply;
  ASSERT_TRUE(machine.send(kLoad));
  EXPECT_NE(machine.reply(5000).find("daten=1500%3B%3B%3B%3B5%3B"), std::string::npos);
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

// At the limit a new machine gets in: the connection that has waited longest for its next request
// gives way, while one address still takes no more than its share.
TEST(WebServer, FullServerClosesTheLongestWaitingConnectionForANewOne) {
  testing::TempFolder dir;
  // A deadline far past the test's end: only giving way lets a new machine in.
  webtest::ServerInProcess server(
      dir / "kwiba.db", {.requestDeadline = std::chrono::seconds(60), .connections = 20, .connectionsPerAddress = 4});
  ASSERT_TRUE(server.started()) << server.error;
  std::vector<std::unique_ptr<RawClient>> held;  // 4 from each of 5 hosts, each kept alive after a load
  for (int host = 2; host <= 6; ++host)
    for (int i = 0; i < 4; ++i) {
      const std::string from = "127.0.0." + std::to_string(host);
      held.push_back(std::make_unique<RawClient>(server.web->port(), from.c_str()));
      ASSERT_TRUE(held.back()->send(kLoad)) << from;
      ASSERT_EQ(status(held.back()->reply(5000)), "HTTP/1.1 200 OK") << from;
    }
  RawClient overShare(server.web->port(), "127.0.0.2");
  EXPECT_TRUE(overShare.closedByServer(5000));
  // The first one's wait begins anew with its reply: the second has waited longest now.
  ASSERT_TRUE(held[0]->send(kLoad));
  ASSERT_EQ(status(held[0]->reply(5000)), "HTTP/1.1 200 OK");

  std::vector<std::unique_ptr<RawClient>> machines;
  for (int n = 0; n < 2; ++n) {
    machines.push_back(std::make_unique<RawClient>(server.web->port()));
    ASSERT_TRUE(machines.back()->send(kLoad)) << n;
    EXPECT_EQ(status(machines.back()->reply(5000)), "HTTP/1.1 200 OK") << n;
  }
  for (std::size_t i = 0; i < held.size(); ++i)
    EXPECT_EQ(held[i]->closedByServer(i == 1 || i == 2 ? 5000 : 0), i == 1 || i == 2) << i;
  for (const auto& machine : machines) EXPECT_FALSE(machine->closedByServer(0));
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
