// The round: the idle loop with its saves, the count-off, the jackpot displays, the owed items in their
// order, the bookkeeping and the gate.

#include <gtest/gtest.h>

#include "assets/placements.hpp"
#include "base_game_fixture.hpp"
#include "engine/entry_steps.hpp"

namespace kwiba {
namespace {

using testing::BaseGame;
using testing::contains;
using testing::played;

using RoundTop = BaseGame;

// Step 34 jumps back to 30 within its own tick, so five steps take four ticks. The store is
// flushed once a pass, in step 33.
TEST_F(RoundTop, IdleLoopTakesFourTicksAPassAndSavesAtEveryPass) {
  const int flushes = m.store.flushes();
  EXPECT_EQ(flushes, 0);  // step 33 has not run yet
  for (int pass = 1; pass <= 5; ++pass) {
    m.tick();
    EXPECT_EQ(entered(), std::vector<int>{31});
    m.tick();
    EXPECT_EQ(entered(), std::vector<int>{32});
    m.tick();
    EXPECT_EQ(entered(), std::vector<int>{33});
    EXPECT_EQ(m.store.flushes(), pass);
    m.tick();
    EXPECT_EQ(entered(), (std::vector<int>{34, 30}));
  }
  // The store holds the raw value with the bias still in it, not the amount that coinsValue()
  // returns.
  EXPECT_EQ(std::get<double>(*m.store.get("coins")), 1000 + kMoneyBias);
  EXPECT_EQ(a().logo_lauflicht, 1);
}

// The count-off clears its own request flag along with the blinking, so the second pass finds
// nothing to subtract and leaves the three games alone.
TEST_F(RoundTop, CountsOffTheSpecialGameJustPlayedOnce) {
  a().sonderspiele = kMoneyBias + 1;
  a().sonderspiele_abzug = 1;
  a().sonderspiele_blinken = 1;
  ticksUntil(30);
  EXPECT_EQ(a().sonderspiele, kMoneyBias);
  EXPECT_EQ(a().sonderspiele_abzug, 0);
  EXPECT_EQ(a().sonderspiele_blinken, 0);
  a().sonderspiele = kMoneyBias + 3;
  ticksUntil(30);
  EXPECT_EQ(a().sonderspiele, kMoneyBias + 3);
}

// The gate clears start_game before step 30 runs in the same tick, so step 30 already sees no game
// and may start the chaser.
TEST_F(RoundTop, WhileAGameEndsTheLogoRests) {
  a().start_game = 1;
  a().logo_lauflicht = 0;
  m.tick();
  m.tick();
  m.tick();
  m.tick();  // 34 ends the game, then 30 starts the chaser
  EXPECT_EQ(a().start_game, 0);
  EXPECT_EQ(a().logo_lauflicht, 1);
}

TEST_F(RoundTop, WhileAGameRunsTheLogoChaserStaysOff) {
  // A ladder ends at round_top before the gate has ended the game.
  a().start_game = 1;
  a().logo_lauflicht = 0;
  // Entering step 30 directly, without passing the gate, is what leaves start_game set when it
  // runs; the chaser then has to wait a whole pass.
  a().resumeAt(steps::round_top);
  m.tick();
  EXPECT_EQ(entered(), std::vector<int>{30});
  EXPECT_EQ(a().logo_lauflicht, 0);
  ticksUntil(33);
  EXPECT_EQ(a().logo_lauflicht, 0);
  m.tick();  // the gate ends the game
  EXPECT_EQ(entered(), (std::vector<int>{34, 30}));
  EXPECT_EQ(a().logo_lauflicht, 1);
}

TEST_F(RoundTop, ShowsBothJackpotLevelsAndPictureZeroOutsideOneToThree) {
  const int left = assets::setId("jackpot_L"), right = assets::setId("jackpot_R");
  // The levels set on each side and the picture expected for each: the level itself from 1 to 3,
  // otherwise picture 0.
  struct Levels {
    int l, r, shownL, shownR;
  };
  for (const Levels& c : {Levels{1, 3, 1, 3}, Levels{2, 2, 2, 2}, Levels{0, 7, 0, 0}, Levels{-1, 1, 0, 1}}) {
    a().jackpot_L = c.l;
    a().jackpot_R = c.r;
    ticksUntil(30);
    // All four pictures are checked, so a picture left over from the previous case would fail too.
    for (int n = 0; n < 4; ++n) {
      EXPECT_EQ(a().scene.setMemberShown(left, n), n == c.shownL) << c.l << " picture " << n;
      EXPECT_EQ(a().scene.setMemberShown(right, n), n == c.shownR) << c.r << " picture " << n;
    }
  }
}

TEST_F(RoundTop, OwedItemsAreTakenOneAPassInTheirOrder) {
  // A second value, a 4.00 win and both raises owed at once: the second value goes first.
  ticksUntil(33);
  a().risiko_vorgabe2 = 30;
  a().win_4_euro = 1;
  a().sonderspiele = kMoneyBias + 2;
  a().jackpot_L_up = 1;
  a().jackpot_R_up = 1;
  a().sonderspiele_abzug = 1;
  ticksUntil(30);
  // 30 stands on the left ladder's first rung: its risk begins in the tick of the climb.
  EXPECT_EQ(entered(), (std::vector<int>{34, 30, 195, 232, 233}));
  EXPECT_EQ(a().risiko_vorgabe, 30);
  EXPECT_EQ(a().risiko_vorgabe2, 0);
  EXPECT_EQ(a().sonderspiele, kMoneyBias + 1);  // counted off before the climb
}

// Step 31 checks for held special games. Without one the win stays owed and play goes on; with
// one, step 31 clears it and jumps to 2082 in the same tick.
TEST_F(RoundTop, AnOwedFourEuroWinIsPaidOnlyWhileSpecialGamesAreHeld) {
  a().win_4_euro = 1;
  ticksUntil(31);
  EXPECT_FALSE(contains(entered(), 2082));
  EXPECT_EQ(a().win_4_euro, 1);  // stays until the next spin_start
  a().sonderspiele = kMoneyBias + 1;
  ticksUntil(31);
  EXPECT_EQ(entered(), (std::vector<int>{31, 2082}));
  EXPECT_EQ(a().win_4_euro, 0);
}

// 1295 is the entry of the right raise. Its first step clears only its own request, so the left
// raise is still owed for a later pass.
TEST_F(RoundTop, BothRaisesDueRunTheRightOneFirst) {
  a().jackpot_L_up = 1;
  a().jackpot_R_up = 1;
  ticksUntil(32);
  EXPECT_EQ(entered(), (std::vector<int>{32, 1295}));
  EXPECT_EQ(a().jackpot_L_up, 1);
}

// The request is set once and never renewed here: step 32 passes it over at level 3 and takes it,
// entering the left raise at 1280, once the level is back at 1.
TEST_F(RoundTop, ARaiseWaitsWhileItsLevelIsThree) {
  a().jackpot_L_up = 1;
  a().jackpot_L = 3;
  ticksUntil(32);
  EXPECT_EQ(entered(), std::vector<int>{32});
  a().jackpot_L = 1;  // as after a jackpot win
  ticksUntil(32);
  EXPECT_EQ(entered(), (std::vector<int>{32, 1280}));
}

// Two passes show both directions: the guard is copied when set and when cleared, and ultra mode
// survives one held game but ends at none.
TEST_F(RoundTop, BookkeepingCopiesTheStarGuardAndEndsUltraModeWithoutSpecialGames) {
  a().kwiba_risk = 1;
  a().ultra_sonderspiele = 1;
  a().sonderspiele = kMoneyBias + 1;
  ticksUntil(33);
  EXPECT_EQ(a().kwiba_risk_lauflicht, 1);
  EXPECT_EQ(a().ultra_sonderspiele, 1);
  a().kwiba_risk = 0;
  a().sonderspiele = kMoneyBias;
  ticksUntil(33);
  EXPECT_EQ(a().kwiba_risk_lauflicht, 0);
  EXPECT_EQ(a().ultra_sonderspiele, 0);
}

// One above the limit of 15000. Steps 33 and 151 run in the same tick, so the store still holds
// 15001 while the machine, 100 paid out, holds 14901.
TEST_F(RoundTop, AFullCoinStoreIsPaidOutAfterTheSave) {
  a().muenzspeicher = kMoneyBias + 15001;
  ticksUntil(33);
  EXPECT_EQ(entered(), (std::vector<int>{33, 151}));
  EXPECT_EQ(a().auszahlen, 0);
  // The save ran before the payout's first amount moved.
  EXPECT_EQ(std::get<double>(*m.store.get("muenzspeicher")), kMoneyBias + 15001);
  EXPECT_EQ(a().muenzspeicherValue(), 14901);
}

// The limit itself does not trigger a payout; only a larger amount does.
TEST_F(RoundTop, ExactlyFifteenThousandInTheCoinStoreStays) {
  a().muenzspeicher = kMoneyBias + 15000;
  ticksUntil(33);
  EXPECT_EQ(entered(), std::vector<int>{33});
}

// The reset comes before the save within the pass, so the store receives the starting values
// (credit 1000, level 1, no special games) and not the ones set here.
TEST_F(RoundTop, AResetRequestedIsPerformedAndSavedInTheSamePass) {
  a().restart = 1;
  a().coins = kMoneyBias + 5;
  a().jackpot_R = 3;
  a().sonderspiele = kMoneyBias + 12;
  ticksUntil(33);
  EXPECT_EQ(a().restart, 0);
  EXPECT_EQ(std::get<double>(*m.store.get("coins")), 1000 + kMoneyBias);
  EXPECT_EQ(std::get<double>(*m.store.get("jackpot_R")), 1);
  EXPECT_EQ(std::get<double>(*m.store.get("sonderspiele")), kMoneyBias);
}

// With 39 on both sides the credit gains 1000 and is saved as 1039. The refill then moves 400:
// 1039 becomes 639 and 39 becomes 439.
TEST_F(RoundTop, WithoutMoneyTheCreditIsToppedUpAndTheGateRefillsFromIt) {
  a().coins = kMoneyBias + 39;
  a().muenzspeicher = kMoneyBias + 39;
  ticksUntil(33);
  EXPECT_EQ(a().coinsValue(), 1039);
  EXPECT_EQ(played(m), std::vector<assets::Sound>{assets::Sound::spielpause_warnung});
  EXPECT_EQ(std::get<double>(*m.store.get("coins")), kMoneyBias + 1039);
  m.tick();
  EXPECT_EQ(entered(), (std::vector<int>{34, 130}));
  ticksUntil(30);
  EXPECT_EQ(a().coinsValue(), 639);
  EXPECT_EQ(a().muenzspeicherValue(), 439);
}

// With autoplay off, step 34 jumps to 30 in its own tick. With it on, step 34 is left by running
// on, so step 35 comes one tick later.
TEST_F(RoundTop, TheGateStartsAGameOnlyWithAutoplayOn) {
  ticksUntil(34);
  EXPECT_TRUE(contains(entered(), 30));
  a().start_automatik = 1;
  ticksUntil(34);
  EXPECT_EQ(entered(), std::vector<int>{34});
  m.tick();
  EXPECT_EQ(entered(), std::vector<int>{35});
}

// Autoplay is off here, and the gate still goes to the refill at 130 instead of back to step 30.
TEST_F(RoundTop, TheGateRefillsALowCoinStoreAlsoWhileIdle) {
  a().muenzspeicher = kMoneyBias + 39;
  ticksUntil(34);
  EXPECT_EQ(entered(), (std::vector<int>{34, 130}));
}

}  // namespace
}  // namespace kwiba
