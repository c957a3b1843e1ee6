// The curl client against kwiba-server on loopback, both for real.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

#include "../temp_folder.hpp"
#include "loopback.hpp"
#include "platform/http/curl_http_client.hpp"
#include "web_fixture.hpp"

namespace kwiba {
namespace {

using webtest::fetch;
using webtest::query;
using webtest::replyVariables;

// Each test gets its own folder, database file, server process and client. Customer numbers may
// therefore repeat between tests, and a customer counts as new until the test itself saves it.
class ClientAndServer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start()) << "kwiba-server did not start"; }

  // Uses EXPECT because the fatal ASSERT macros work only in functions that return void. A failed
  // load is reported here, and the test goes on with whatever text came back.
  std::string load(const std::string& kundenid) {
    HttpReply reply = fetch(client, server.url() + query({{"kundenid", kundenid}}));
    EXPECT_TRUE(reply.ok) << reply.error << " " << reply.body;
    return replyVariables(reply.body)["daten"];
  }
  // Hands the reply back unchecked, so that each caller decides whether a refusal is an error.
  HttpReply save(const std::vector<std::pair<std::string, std::string>>& variables) {
    return fetch(client, server.url() + query(variables));
  }
  // Every row of the database, read beside the running server.
  std::map<std::string, std::string> rows() {
    std::map<std::string, std::string> all;
    sqlite3* db = nullptr;
    sqlite3_open_v2((dir / "kwiba.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT kundenid, coins, spiele, vol, ver FROM spielstand", -1, &s, nullptr);
    // The statement stays null when the query cannot be prepared. The loop is then skipped, the
    // map stays empty, and the finalize and close below accept null.
    while (s && sqlite3_step(s) == SQLITE_ROW) {
      std::string values;
      // Joins columns 1 to 4 with commas. SQLite turns a real number into text with its decimal
      // point, so 1500 coins read as "1500.0".
      for (int c = 1; c < 5; ++c) values += std::string(c > 1 ? "," : "") + reinterpret_cast<const char*>(sqlite3_column_text(s, c));
      all[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] = values;
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return all;
  }

  // Members are built in this order and destroyed in reverse. The folder must stand first: the
  // server's database path is made from it, and it outlives the server and the client.
  testing::TempFolder dir;
  loopback::ServerProcess server{KWIBA_SERVER_PATH, (dir / "kwiba.db").string()};
  http::CurlHttpClient client;
};

TEST_F(ClientAndServer, NewCustomerLoadsTheDefaultsWithStatusOk) {
  EXPECT_EQ(load("1234"), "1000;;;;0;0;30;100;400;0;1;1;0;0;0;;ok");
  // Loading alone stores nothing: the defaults are only sent, and a row first appears with a save.
  EXPECT_TRUE(rows().empty());
}

TEST_F(ClientAndServer, SaveThenReloadGivesTheSavedStateEvenAfterARestart) {
  HttpReply saved = save(webtest::save("1234"));
  ASSERT_TRUE(saved.ok) << saved.error;
  EXPECT_EQ(replyVariables(saved.body)["gespeichert"], "ok");
  const std::string kSaved = "1500;;;;12;3;50;90;800;0;2;1;0;1;0;;ok";
  EXPECT_EQ(load("1234"), kSaved);
  EXPECT_EQ(load("4321"), "1000;;;;0;0;30;100;400;0;1;1;0;0;0;;ok");
  // One row only: asking for 4321 above left none behind.
  EXPECT_EQ(rows(), (std::map<std::string, std::string>{{"1234", "1500.0,12.0,50.0,V1.02"}}));

  // The new process opens the same database file, so what it answers next can come only from disk.
  ASSERT_EQ(server.stop(), 0);
  ASSERT_TRUE(server.start());
  EXPECT_EQ(load("1234"), kSaved);
}

TEST_F(ClientAndServer, KundenidWithSpecialCharactersKeepsItsOwnState) {
  // Each id breaks a different naive step: "&" and "=" would split the query if unescaped, ";"
  // separates the fields of the reply, and the quote would end an SQL text. "1234" stands beside
  // "1234;5" so that cutting at the semicolon would make the two collide.
  const std::string ids[] = {"a b", "x&kundenid=y", "1234;5", "ä€%+?#", "'; DROP TABLE spielstand; --", "1234"};
  int coins = 100;
  for (const std::string& id : ids) {
    auto variables = webtest::save(id);
    // Relies on coins being the second variable that webtest::save gives. The six ids get 100 to
    // 105.
    variables[1].second = std::to_string(coins++);
    ASSERT_TRUE(save(variables).ok) << id;
  }
  coins = 100;
  // Four characters are three digits and the semicolon, "103;" for the fourth id, so the coin
  // values must keep three digits.
  for (const std::string& id : ids) EXPECT_EQ(load(id).substr(0, 4), std::to_string(coins++) + ";") << id;
  EXPECT_EQ(rows().size(), std::size(ids));
  EXPECT_TRUE(rows().count("ä€%+?#"));
}

TEST_F(ClientAndServer, BadRequestIsAnswered400AndChangesNothing) {
  ASSERT_TRUE(save(webtest::save("1234")).ok);
  const auto before = rows();
  // Takes a valid save and alters one variable, so that a refusal can only be due to that change.
  // "extra" is not among the names and has to be appended; any other unknown name would leave the
  // save valid.
  auto changed = [](std::string name, std::string value) {
    auto v = webtest::save("1234");
    for (auto& [n, x] : v)
      if (n == name) x = value;
    if (name == "extra") v.emplace_back("extra", value);
    return v;
  };
  const std::vector<std::pair<std::string, std::string>> bad[] = {
      changed("coins", "12abc"), changed("d3", "101"), changed("sending", "no"), changed("extra", "1"),
      changed("kundenid", std::string(65, '7')), {{"kundenid", "1234"}, {"coins", "0"}}, {{"spiel", "1"}}, {}};
  // And queries as they stand in the request line: doubles alike to the byte, texts that are no UTF-8.
  const std::string saved = query(webtest::save("1234"));
  // These are sent as they stand, except the full save with the byte FF, which goes through
  // query(). %C0%AF is an overlong form that UTF-8 forbids, %C2%85 is the control character U+0085
  // between "12" and "34", and %G4 is no hex escape.
  const std::string raw[] = {saved + "&coins=1500", saved + "&sending=ok", "?kundenid=1234&kundenid=1234",
                             "?kundenid=%FF", "?kundenid=%C0%AF", "?kundenid=12%C2%8534",
                             query(webtest::save("\xff")), "?kundenid=12%G4"};
  std::vector<std::string> queries;
  for (const auto& variables : bad) queries.push_back(query(variables));
  queries.insert(queries.end(), std::begin(raw), std::end(raw));
  for (const std::string& q : queries) {
    HttpReply reply = fetch(client, server.url() + q);
    EXPECT_FALSE(reply.ok) << q;
    EXPECT_EQ(reply.status, 400) << q;
  }
  EXPECT_EQ(rows(), before);
  EXPECT_EQ(load("1234"), "1500;;;;12;3;50;90;800;0;2;1;0;1;0;;ok");
}

TEST_F(ClientAndServer, SecondServerOnTheSamePortIsRefusedAndTheFirstServesOn) {
  // A second server that did bind would serve on: timeout ends it, with status 124.
  const std::string command = "timeout 10 " + std::string(KWIBA_SERVER_PATH) + " --db " + (dir / "other.db").string() +
                              " --port " + std::to_string(server.port()) + " 2>&1";
  // popen reads standard output only, hence the 2>&1 in the command. The second server has its own
  // database, so the port is all the two compete for.
  FILE* second = ::popen(command.c_str(), "r");
  ASSERT_TRUE(second);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, second)) output += buffer;
  // pclose gives a wait status, not an exit code. Status 1 is the server's own refusal; 124 would
  // mean that it had bound the port and run until the timeout.
  const int status = ::pclose(second);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << output;
  EXPECT_NE(output.find("cannot listen on 127.0.0.1:" + std::to_string(server.port())), std::string::npos) << output;
  EXPECT_EQ(load("1234"), "1000;;;;0;0;30;100;400;0;1;1;0;0;0;;ok");
}

TEST_F(ClientAndServer, OtherPathsAreNotServed) {
  // The query is a valid load, so the path alone accounts for the 404.
  HttpReply reply = fetch(client, "http://" + server.host() + "/kwiba/other.php?kundenid=1234");
  EXPECT_EQ(reply.status, 404);
}

// SIGKILL in the middle of a stream of saves: every save the server acknowledged is in the database
// when it comes back. Each customer has one save in flight at a time, its games count rising.
TEST_F(ClientAndServer, EveryAcknowledgedSaveOutlivesAKill) {
  constexpr int kCustomers = 16;
  constexpr int kAcknowledgedBeforeKill = 400;
  std::vector<int> sent(kCustomers, 0), acknowledged(kCustomers, 0);
  int total = 0;
  bool killed = false;
  // Sends one save for a customer and is called again from its reply, which keeps 16 chains
  // running. The callbacks hold it and the counters by reference, so waitIdle must see them all
  // finished before the test goes on.
  std::function<void(int)> next = [&](int customer) {
    // Ends each chain after the kill; without it the failing requests would be repeated and the
    // client would never be idle.
    if (killed) return;
    const int games = ++sent[customer];
    const std::string url = server.url() + query(webtest::save("kill-" + std::to_string(customer), games));
    client.get(url, [&, customer, games](const HttpReply& reply) {
      if (reply.ok) {
        acknowledged[customer] = games;
        // Equality lets the kill happen once, although replies already received may still raise
        // the total past 400.
        if (++total == kAcknowledgedBeforeKill) {
          server.kill(SIGKILL);
          killed = true;
        }
      }
      next(customer);
    });
  };
  for (int c = 0; c < kCustomers; ++c) next(c);
  ASSERT_TRUE(client.waitIdle(60000));
  ASSERT_TRUE(killed);

  ASSERT_TRUE(server.start());
  for (int c = 0; c < kCustomers; ++c) {
    const std::string daten = load("kill-" + std::to_string(c));
    // The games count follows the four semicolons: in "1500;;;;12;3" the search gives 4, the
    // number starts at 8, and stoi stops at the next semicolon. A customer without a stored save
    // reads as 0.
    const int games = std::stoi(daten.substr(daten.find(";;;;") + 4));
    // A save may be committed and its reply lost in the kill. With 25 acknowledged and 26 sent,
    // both 25 and 26 are right.
    EXPECT_GE(games, acknowledged[c]) << "customer " << c;
    EXPECT_LE(games, sent[c]) << "customer " << c;
  }
}

// SIGTERM in the middle of a stream of saves, in rounds: a save the server took is committed and
// answered before it ends, so that each customer's stored state is exactly its last acknowledged
// save (a save stored without its reply would be ahead of it).
TEST_F(ClientAndServer, EverySaveASigtermFindsTakenIsAnsweredBeforeTheServerEnds) {
  constexpr int kCustomers = 64;
  constexpr int kRounds = 4;
  constexpr int kAcknowledgedBeforeStop = 300;
  // Kept across the rounds, as is the database, so that the games counts go on rising and a stored
  // value from an earlier round cannot pass for a newer one.
  std::vector<int> sent(kCustomers, 0), acknowledged(kCustomers, 0);
  for (int round = 0; round < kRounds; ++round) {
    // SetUp has already started the server for the first round.
    if (round > 0) {
      ASSERT_TRUE(server.start());
    }
    int total = 0;
    bool stopped = false;
    std::function<void(int)> next = [&](int customer) {
      if (stopped) return;
      const int games = ++sent[customer];
      const std::string url = server.url() + query(webtest::save("term-" + std::to_string(customer), games));
      client.get(url, [&, customer, games](const HttpReply& reply) {
        // Counted even after the stop: replies the server sent while ending are read only once
        // this callback has returned, and they must still enter the comparison.
        if (reply.ok) acknowledged[customer] = std::max(acknowledged[customer], games);
        if (reply.ok && ++total == kAcknowledgedBeforeStop) {
          EXPECT_EQ(server.stop(), 0);
          stopped = true;
        }
        next(customer);
      });
    };
    for (int c = 0; c < kCustomers; ++c) next(c);
    ASSERT_TRUE(client.waitIdle(60000));
    ASSERT_TRUE(stopped);
    std::string error;
    // Read directly from the file, as the server has ended. The handle goes out of scope with the
    // round, before the next start.
    auto db = server::SpielstandDb::open((dir / "kwiba.db").string(), error);
    ASSERT_TRUE(db) << error;
    for (int c = 0; c < kCustomers; ++c) {
      std::optional<server::Spielstand> stand = db->load("term-" + std::to_string(c), error);
      // A customer without a row counts as 0, which matches an acknowledged count that never rose.
      const int games =
          stand ? static_cast<int>(std::get<double>(stand->values.at(webtest::storedPlace("spiele")))) : 0;
      // Equality is stricter than the bounds in the kill test: a save stored without its reply
      // reaching the client would show here as one game too many.
      EXPECT_EQ(games, acknowledged[c]) << "round " << round << ", customer " << c;
    }
  }
}

}  // namespace
}  // namespace kwiba
