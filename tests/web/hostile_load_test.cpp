// A machine whose load brought values it cannot count plays on, and kwiba-server takes its saves.

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "console/machine.hpp"
#include "core/entry_steps.hpp"
#include "core/panel.hpp"
#include "loopback.hpp"
#include "platform/http/curl_http_client.hpp"
#include "../temp_folder.hpp"
#include "web_fixture.hpp"

namespace kwiba {
namespace {

// Answers every load with its own reply and hands the saves to the real server, whose replies are
// waited for at every tick.
class HostileLoad final : public HttpClient {
 public:
  HostileLoad(http::CurlHttpClient& server, std::string reply) : server_(server), reply_(std::move(reply)) {}
  void get(std::string url, Done done) override {
    if (url.find("sending=ok") == std::string::npos) {
      // Kept for poll() because a reply must not arrive inside get().
      loads_.push_back(std::move(done));
      return;
    }
    // The reply is recorded before the machine sees it. The callback holds this, so the object has
    // to live until its saves are answered.
    server_.get(std::move(url), [this, done = std::move(done)](const HttpReply& reply) {
      saves.push_back(reply);
      done(reply);
    });
  }
  void poll() override {
    // The list is emptied before the callbacks run: a callback that asks for another load adds to
    // the new list, not the one being walked, and is answered at the next poll.
    for (Done& done : std::exchange(loads_, {})) done({true, 200, reply_, {}});
    server_.poll();
  }
  void awaitInFlight() override { server_.waitIdle(10000); }

  std::vector<HttpReply> saves;

 private:
  http::CurlHttpClient& server_;
  std::string reply_;
  std::vector<Done> loads_;
};

TEST(HostileLoad, TheMachinePlaysOnAndTheServerTakesEverySave) {
  testing::TempFolder dir;
  loopback::ServerProcess server{KWIBA_SERVER_PATH, (dir / "kwiba.db").string()};
  ASSERT_TRUE(server.start()) << "kwiba-server did not start";
  http::CurlHttpClient curl;
  // Fields count from 0: 0 and 8 are near the largest double, 4 is 2^63, one more than a signed
  // 64-bit integer holds, 5 is negative, and 10 and 11 are 7 and the smallest 32-bit integer.
  HostileLoad http(curl, "daten=1e308;;;;9223372036854775808;-1;50;100;1e308;0;7;-2147483648;0;0;0;;ok");
  HeadlessMachine m(1, LaunchParameters{"K-hostile", server.host(), 0}, nullptr, &http);
  ASSERT_TRUE(m.runUntil(steps::round_top, 200));
  tkvClick_autostart(m.automat());
  m.ticks(400);  // games under way, and three saves
  ASSERT_GE(http.saves.size(), 3u);
  for (const HttpReply& save : http.saves) EXPECT_TRUE(save.ok) << save.status << " " << save.body;
  EXPECT_GT(m.automat().spiele, 0);

  // Asked through curl itself, since HostileLoad would answer this load with its own reply instead
  // of the stored row.
  const HttpReply loaded = webtest::fetch(curl, server.url() + webtest::query({{"kundenid", "K-hostile"}}));
  ASSERT_TRUE(loaded.ok) << loaded.error;
  const std::vector<std::string> fields = webtest::datenFields(webtest::replyVariables(loaded.body)["daten"]);
  ASSERT_EQ(fields.size(), 17u);
  // The four fields that were loaded as 1e308, 2^63, -1 and 1e308.
  for (std::size_t money : {0u, 4u, 5u, 8u}) {
    // from_chars leaves the value alone when it fails, so text that is no number also fails the
    // check against 0.
    double value = -1;
    const std::string& text = fields[money];
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end is compared too, as from_chars stops at the first character it cannot use: "12x"
    // would give 12 without an error.
    EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
    EXPECT_GE(value, 0) << money;
    EXPECT_LE(value, 1e6) << money;
  }
  EXPECT_EQ(fields[10], std::to_string(m.automat().jackpot_L));
  EXPECT_EQ(fields[11], std::to_string(m.automat().jackpot_R));
}

}  // namespace
}  // namespace kwiba
