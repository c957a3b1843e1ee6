// The web edition's save every 5000 ms, and the reset that asks for a payout.

#include <gtest/gtest.h>

#include "engine/entry_steps.hpp"
#include "web_edition_fixture.hpp"

namespace kwiba {
namespace {

using WebSave = testing::WebMachine;

std::string saveOf(const std::string& coins, const std::string& muenzspeicher, const std::string& kundenid = "K42") {
  return std::string(WebSave::kLink) + "?kundenid=" + kundenid + "&coins=" + coins + "&d1=12&d2=3&d3=50&d4=100&d5=" +
         muenzspeicher + "&d6=V1.02&d7=0&d8=2&d9=1&d10=0&d11=0&d12=0&sending=ok";
}

TEST_F(WebSave, EveryFiveThousandMillisecondsFromStepTwentyTheWholeStateIsSent) {
  loadedUntil(20);
  EXPECT_EQ(a().tmp, 12);
  // step 20 ran at 760 ms of the machine's clock: the first save is due at 5760 ms, after tick 144
  m->ticks(143 - 20);
  EXPECT_EQ(requests().size(), 1u);
  m->tick();
  ASSERT_EQ(requests().size(), 2u);
  EXPECT_EQ(requests()[1], saveOf("1500", "800"));
  m->ticks(124);
  EXPECT_EQ(requests().size(), 2u);
  m->tick();
  EXPECT_EQ(requests().size(), 3u);
}

TEST_F(WebSave, TheDefaultCustomerNumberIsSavedUnder) {
  start(launch(std::nullopt));
  reply(kExampleReply);
  m->ticks(144);
  ASSERT_EQ(requests().size(), 2u);
  EXPECT_EQ(requests()[1], saveOf("1500", "800", "1000"));
}

TEST_F(WebSave, ASaveSendsTheStateOfTheLastBookkeepingPass) {
  loadedUntil(30);
  a().coins = 2222.5 + kMoneyBias;
  a().muenzspeicher = 40 + kMoneyBias;
  ASSERT_TRUE(m->runUntil(steps::round_top_bookkeeping, 10));
  // a win under way after the pass, and no pass before the save
  a().coins = 9999 + kMoneyBias;
  a().halt();
  m->ticks(144 - static_cast<int>(a().ticks()));
  ASSERT_EQ(requests().size(), 2u);
  EXPECT_EQ(requests()[1], saveOf("2222.5", "40"));
  m->ticks(125);  // the save timer runs on through a halt
  EXPECT_EQ(requests().size(), 3u);
  EXPECT_EQ(requests()[2], saveOf("2222.5", "40"));
}

TEST_F(WebSave, TheResetAsksForAPayoutInsteadOfResettingTheMoney) {
  const struct {
    int io;
    double money;  // credit and coin store together
    bool payout;
  } cases[] = {{0, 2300, true}, {2, 1400, false}};
  for (const auto& c : cases) {
    start(launch("K42", "example.test", c.io));
    reply(kExampleReply);
    ASSERT_TRUE(m->runUntil(30, 100));
    a().coins = 1500 + kMoneyBias;
    a().muenzspeicher = 800 + kMoneyBias;
    a().jackpot_L = 3;
    a().sonderspiele = 5 + kMoneyBias;
    a().restart = 1;
    ASSERT_TRUE(m->runUntil(steps::round_top_bookkeeping, 10));
    EXPECT_EQ(a().coinsValue() + a().muenzspeicherValue(), c.money) << c.io;
    EXPECT_EQ(a().jackpot_L, 1) << c.io;
    EXPECT_EQ(a().sonderspiele, kMoneyBias) << c.io;
    const auto& entered = a().enteredSteps();
    EXPECT_EQ(std::find(entered.begin(), entered.end(), steps::coin_store_payout) != entered.end(), c.payout) << c.io;
  }
}

}  // namespace
}  // namespace kwiba
