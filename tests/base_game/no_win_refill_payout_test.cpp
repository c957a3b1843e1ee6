// After a game without a win: the light run on the side ladders; the coin-store refill and payout.

#include <gtest/gtest.h>

#include "assets/ladder_lamps.hpp"
#include "assets/placements.hpp"
#include "base_game_fixture.hpp"
#include "engine/entry_steps.hpp"

namespace kwiba {
namespace {

using testing::BaseGame;
using testing::contains;
using testing::played;
using assets::Sound;

// Plays one game to its evaluation on stops chosen to win nothing, and notes the tick there so
// that the tests can measure the delay to later steps.
class NoWinLights : public BaseGame {
 protected:
  void SetUp() override {
    BaseGame::SetUp();
    a().start_automatik = 1;
    // Both side reels show 30 in row 3; the middle reel stops at position 6, which must not
    // complete a win with them.
    queueStops(testing::stopShowing(a().walze_1, "30", "50"), testing::stopShowing(a().walze_3, "30", "90"), 6);
    ASSERT_TRUE(m.runUntil(steps::win_evaluation, 200));
    evaluationTick = a().ticks();
  }
  // Which of the ten rungs of a side ladder are lit, bottom first, as a string of 0 and 1.
  std::string rungs(assets::Ladder side) {
    const auto& l = assets::ladderLamps(side);
    std::string out;
    for (int lamp : l.rungLamps()) out += a().scene.lampLit(lamp) ? '1' : '0';
    out += a().scene.lampLit(l.top) ? '1' : '0';
    return out;
  }
  std::uint64_t evaluationTick = 0;
};

// Steps 102 to 111 light one more rung each, and steps 112 to 121 darken one more each, on both
// sides alike.
TEST_F(NoWinLights, TheLightClimbsBothLaddersAndGoesOutFromTheBottom) {
  ASSERT_TRUE(m.runUntil(102, 5));
  EXPECT_EQ(a().ticks() - evaluationTick, 3u);
  for (int step = 102; step <= 121; ++step) {
    // Step 102 has already run when the loop starts, so the first round checks without ticking.
    if (step > 102) m.tick();
    ASSERT_EQ(a().currentStep(), step);
    const int k = step - 102;
    std::string expected(10, '0');
    // Climbing, step 105 has k = 3 and expects 1111000000. Going out, step 115 starts at r = 4 and
    // expects 0000111111; step 121 starts at 10 and leaves all dark.
    if (step <= 111)
      for (int r = 0; r <= k; ++r) expected[static_cast<std::size_t>(r)] = '1';
    else
      for (int r = step - 112 + 1; r < 10; ++r) expected[static_cast<std::size_t>(r)] = '1';
    EXPECT_EQ(rungs(assets::Ladder::left), expected) << "step " << step;
    EXPECT_EQ(rungs(assets::Ladder::right), expected) << "step " << step;
  }
  EXPECT_EQ(rungs(assets::Ladder::left), "0000000000");
  for (std::string_view lamp : {"r_50_m", "r_100_m", "r_200_m", "r_400_m", "r_4s_m", "r_30m", "r_30m_R", "r_100m_L", "r_100_R"})
    EXPECT_FALSE(a().scene.lampLit(assets::lampId(lamp))) << lamp;
  ASSERT_TRUE(m.runUntil(steps::no_win_end, 20));
  EXPECT_EQ(entered(), (std::vector<int>{129, 30}));
  // Three ticks to step 102, nineteen more to 121 and eight to 129 make 30; round_top is entered
  // in that last tick.
  EXPECT_EQ(a().ticks() - evaluationTick, 30u);
}

// Step 106 lights the lowest five rungs. r_30 is the bottom one and r_10s the seventh, so both
// stray writes contradict the pattern and the step has to put both back.
TEST_F(NoWinLights, EveryStepWritesAllTwentyRungs) {
  ASSERT_TRUE(m.runUntil(105, 10));
  const int r10 = assets::lampId("r_10s"), r30 = assets::lampId("r_30");
  a().scene.setLamp(r10, true);  // a stray writer between two steps
  a().scene.setLamp(r30, false);
  m.tick();
  EXPECT_FALSE(a().scene.lampLit(r10));
  EXPECT_TRUE(a().scene.lampLit(r30));
}

// Step 101 jumps to the end of the run before any light step, so the round is back at step 30
// after 2 ticks instead of 30.
TEST_F(NoWinLights, WithTheAutomaticRiskOnTheRoundFollowsAtOnce) {
  a().risiko_automatik_links = 1;
  m.tick();
  m.tick();
  EXPECT_EQ(entered(), (std::vector<int>{101, 129, 30}));
  EXPECT_EQ(a().ticks() - evaluationTick, 2u);
}

using CoinStore = BaseGame;

// Step 130 moves the first twenty in the gate's own tick (50/30 becomes 30/50) and step 131 the
// second (10/70). A credit of 10 cannot give another twenty, so the remaining steps move nothing.
TEST_F(CoinStore, RefillMovesTwentyAStepWhileTheCreditLasts) {
  a().coins = kMoneyBias + 50;
  a().muenzspeicher = kMoneyBias + 30;
  ASSERT_TRUE(m.runUntil(34, 10));
  const auto start = a().ticks();
  EXPECT_EQ(entered(), (std::vector<int>{34, 130}));
  m.tick();
  EXPECT_EQ(a().coinsValue(), 10);
  EXPECT_EQ(a().muenzspeicherValue(), 70);
  EXPECT_EQ(played(m), (std::vector<Sound>{Sound::snd_coins, Sound::snd_coins}));
  ASSERT_TRUE(m.runUntil(30, 30));
  EXPECT_EQ(entered(), (std::vector<int>{150, 30}));
  // The refill keeps its full length even when the credit runs out early: steps 130 to 150 are 20
  // ticks apart.
  EXPECT_EQ(a().ticks() - start, 20u);
  EXPECT_EQ(played(m), std::vector<Sound>{});  // the eighteen empty steps ring nothing
  EXPECT_EQ(a().coinsValue(), 10);
}

// Twenty moving steps, 130 to 149, of twenty each give the 400, taken from the starting credit of
// 1000.
TEST_F(CoinStore, OneRefillMovesAtMostFourHundred) {
  a().muenzspeicher = kMoneyBias + 0;
  ASSERT_TRUE(m.runUntil(150, 40));
  EXPECT_EQ(a().muenzspeicherValue(), 400);
  EXPECT_EQ(a().coinsValue(), 600);
  EXPECT_EQ(played(m).size(), 20u);
}

// The amounts are 100, 100 and 50. Step 151 moves one, and step 152 goes back to it within the
// same tick while money is left.
TEST_F(CoinStore, PayoutMovesOneAmountATickAndTheRestLast) {
  a().muenzspeicher = kMoneyBias + 250;
  a().auszahlen = 1;
  ASSERT_TRUE(m.runUntil(33, 10));
  EXPECT_EQ(entered(), (std::vector<int>{33, 151}));
  EXPECT_EQ(a().muenzspeicherValue(), 150);
  m.tick();
  EXPECT_EQ(entered(), (std::vector<int>{152, 151}));
  m.tick();
  EXPECT_EQ(a().muenzspeicherValue(), 0);
  EXPECT_EQ(a().coinsValue(), 1250);
  // With the store empty, step 152 no longer loops back, and step 153 returns to round_top a tick
  // later.
  m.tick();
  EXPECT_EQ(entered(), std::vector<int>{152});
  m.tick();
  EXPECT_EQ(entered(), (std::vector<int>{153, 30}));
  EXPECT_EQ(played(m), (std::vector<Sound>{Sound::snd_coins, Sound::snd_coins, Sound::snd_coins}));
  // The paid-out state is saved at the next pass, and the gate then refills the empty coin store.
  ASSERT_TRUE(m.runUntil(33, 5));
  EXPECT_EQ(std::get<double>(*m.store.get("muenzspeicher")), kMoneyBias);
  m.tick();
  EXPECT_EQ(entered(), (std::vector<int>{34, 130}));
}

// Step 151 plays its sound before anything checks for a remainder, so a requested payout of
// nothing is heard once and leaves the credit at 1000.
TEST_F(CoinStore, PayoutOfAnEmptyCoinStoreStillRingsOnce) {
  a().muenzspeicher = kMoneyBias;
  a().auszahlen = 1;
  ASSERT_TRUE(m.runUntil(151, 10));
  m.tick();
  EXPECT_EQ(entered(), std::vector<int>{152});
  m.tick();
  EXPECT_EQ(entered(), (std::vector<int>{153, 30}));
  EXPECT_EQ(played(m), std::vector<Sound>{Sound::snd_coins});
  EXPECT_EQ(a().coinsValue(), 1000);
}

// 15040 is above the 15000 limit, so the payout starts without auszahlen being set by the test.
TEST_F(CoinStore, AnAutomaticPayoutTakesMoreThanOneHundredFiftyTicksAndTheRefillFollows) {
  a().muenzspeicher = kMoneyBias + 15040;
  ASSERT_TRUE(m.runUntil(151, 10));
  const auto start = a().ticks();
  ASSERT_TRUE(m.runUntil(153, 400));
  // The first move falls in the start tick itself, which leaves 150 ticks for the other moves and
  // two for the closing steps.
  EXPECT_EQ(a().ticks() - start, 152u);  // 151 moves, then one more 152 and 153
  EXPECT_EQ(a().coinsValue(), 16040);
  ASSERT_TRUE(m.runUntil(150, 40));
  EXPECT_EQ(a().muenzspeicherValue(), 400);
}

}  // namespace
}  // namespace kwiba
