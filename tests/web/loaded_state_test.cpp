// Loaded states against kwiba-server: a machine that loaded a state outside what play itself reaches is
// saved and loads back the same, and plays on from it with every save taken; a row that no save could
// have stored is answered 500, and a machine refused it saves nothing over it.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

#include "console/machine.hpp"
#include "console/soak.hpp"
#include "core/entry_steps.hpp"
#include "core/saved_fields.hpp"
#include "core/web_edition.hpp"
#include "loopback.hpp"
#include "platform/http/curl_http_client.hpp"
#include "../temp_folder.hpp"
#include "web_fixture.hpp"

namespace kwiba {
namespace {

// The real server, with the replies to the machine's saves kept; a load is answered with the reply
// given, or by the server where there is none. Every reply in flight is waited for at every tick.
class Server final : public HttpClient {
 public:
  explicit Server(http::CurlHttpClient& curl, std::string loadReply = {})
      : curl_(curl), loadReply_(std::move(loadReply)) {}
  void get(std::string url, Done done) override { getWithin(std::move(url), 5000, std::move(done)); }
  void getWithin(std::string url, int timeoutMillis, Done done) override {
    const bool save = url.find("sending=ok") != std::string::npos;
    if (!save && !loadReply_.empty()) {
      loads_.push_back(std::move(done));
      return;
    }
    curl_.getWithin(std::move(url), timeoutMillis, [this, save, done = std::move(done)](const HttpReply& reply) {
      if (save) saves.push_back(reply);
      done(reply);
    });
  }
  void poll() override {
    for (Done& done : std::exchange(loads_, {})) done({true, 200, loadReply_, {}});
    curl_.poll();
  }
  void awaitInFlight() override { curl_.waitIdle(curl_.longestTimeoutInFlight()); }

  std::vector<HttpReply> saves;

 private:
  http::CurlHttpClient& curl_;
  std::string loadReply_;
  std::vector<Done> loads_;
};

class LoadedState : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start()) << "kwiba-server did not start"; }
  LaunchParameters launch(const std::string& kundenid) { return {kundenid, server.host(), 0}; }
  // Runs SQL on the server's database beside the server, as another program might.
  void sql(const std::string& statement) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "kwiba.db").c_str(), &raw), SQLITE_OK);
    sqlite3_busy_timeout(raw, 5000);
    EXPECT_EQ(sqlite3_exec(raw, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_close(raw);
  }
  // A customer's row as the database holds it, every column as text.
  std::string row(const std::string& kundenid) {
    std::string text;
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open((dir / "kwiba.db").c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(raw, "SELECT * FROM spielstand WHERE kundenid = ?1", -1, &select, nullptr), SQLITE_OK);
    sqlite3_bind_text(select, 1, kundenid.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(select) == SQLITE_ROW)
      for (int i = 0; i < sqlite3_column_count(select); ++i)
        text += std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, i))) + "|" +
                std::to_string(sqlite3_column_type(select, i)) + ";";
    sqlite3_finalize(select);
    sqlite3_close(raw);
    return text;
  }
  void saveDirectly(const std::string& kundenid) {
    const HttpReply saved = webtest::fetch(curl, server.url() + webtest::query(webtest::save(kundenid)));
    ASSERT_TRUE(saved.ok) << saved.status << " " << saved.body;
  }

  testing::TempFolder dir;
  loopback::ServerProcess server{KWIBA_SERVER_PATH, (dir / "kwiba.db").string()};
  http::CurlHttpClient curl;
};

TEST_F(LoadedState, OutsideThePlayedRangesItIsSavedAndLoadsBackTheSame) {
  Server first(curl, "daten=-500;;;;12;0;50;100;400;0;0;7;0;0;0;;ok");
  HeadlessMachine m(1, launch("K-odd"), nullptr, &first);
  ASSERT_TRUE(m.runUntil(steps::round_top, 200));
  EXPECT_EQ(m.automat().coinsValue(), -500);
  EXPECT_EQ(m.automat().jackpot_L, 0);
  EXPECT_EQ(m.automat().jackpot_R, 7);
  m.ticks(150);  // idle past the first save, 5000 ms after step 20
  ASSERT_FALSE(first.saves.empty());
  for (const HttpReply& save : first.saves) EXPECT_TRUE(save.ok) << save.status << " " << save.body;

  Server plain(curl);
  HeadlessMachine again(2, launch("K-odd"), nullptr, &plain);
  ASSERT_TRUE(again.runUntil(steps::round_top, 200));
  for (const SavedField& f : savedFields())
    EXPECT_EQ(formatField(again.automat(), *f.field), formatField(m.automat(), *f.field)) << f.name();
  EXPECT_EQ(again.automat().warnings(), 0);
}

TEST_F(LoadedState, ARowWithTextInANumberColumnIsAnswered500) {
  saveDirectly("K-abc");
  sql("UPDATE spielstand SET coins = 'abc' WHERE kundenid = 'K-abc'");
  const HttpReply loaded = webtest::fetch(curl, server.url() + webtest::query({{"kundenid", "K-abc"}}));
  EXPECT_FALSE(loaded.ok);
  EXPECT_EQ(loaded.status, 500);
  EXPECT_EQ(loaded.body.find("daten"), std::string::npos) << loaded.body;
}

TEST_F(LoadedState, AMachineOfARowThatItCannotCountLeavesTheRowAsItWas) {
  saveDirectly("K-big");
  sql("UPDATE spielstand SET coins = 1e16 WHERE kundenid = 'K-big'");
  const std::string before = row("K-big");
  ASSERT_NE(before.find("1.0e+16"), std::string::npos) << before;
  Server plain(curl);
  HeadlessMachine m(1, launch("K-big"), nullptr, &plain);
  EXPECT_FALSE(m.runUntil(steps::round_top, 400));
  EXPECT_TRUE(m.automat().halted());
  m.ticks(300);  // 12 s, beyond the first save's 5
  EXPECT_TRUE(plain.saves.empty());
  EXPECT_EQ(row("K-big"), before);
}

struct OddState {
  const char* name;
  const char* daten;
};

void PrintTo(const OddState& s, std::ostream* os) { *os << s.name; }

class OddStateSoak : public LoadedState, public ::testing::WithParamInterface<OddState> {};

// Two thousand games, the wins forced into every feature, at about four saves a game.
TEST_P(OddStateSoak, PlayGoesOnAndTheServerTakesEverySave) {
  Server http(curl, std::string("daten=") + GetParam().daten);
  HeadlessMachine m(1, launch("K-soak"), nullptr, &http);
  SoakOptions options;
  options.games = 2000;
  options.forceFeatures = true;
  options.machine = &m;
  const SoakReport report = soak(options);
  EXPECT_EQ(report.failure, "");
  EXPECT_EQ(report.games, options.games);
  EXPECT_EQ(report.warnings, 0);
  EXPECT_GT(http.saves.size(), 1000u);
  for (const HttpReply& save : http.saves) ASSERT_TRUE(save.ok) << save.status << " " << save.body;
}

INSTANTIATE_TEST_SUITE_P(
    Server, OddStateSoak,
    ::testing::Values(OddState{"levels_0_and_7", "1000;;;;0;0;30;100;400;0;0;7;0;0;0;;ok"},
                      OddState{"levels_minus_3", "1000;;;;0;0;30;100;400;0;-3;-3;0;0;0;;ok"},
                      OddState{"flags_2", "1000;;;;0;0;30;100;400;2;1;1;2;2;2;;ok"},
                      OddState{"flags_minus_1", "1000;;;;0;0;30;100;400;-1;1;1;-1;-1;-1;;ok"},
                      OddState{"negative_credit", "-500;;;;0;0;30;100;400;0;1;1;0;0;0;;ok"},
                      OddState{"negative_coin_store", "1000;;;;0;0;30;100;-40;0;1;1;0;0;0;;ok"},
                      OddState{"negative_games_played", "1000;;;;-7;0;30;100;400;0;1;1;0;0;0;;ok"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kwiba
