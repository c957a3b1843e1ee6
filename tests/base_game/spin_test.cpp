// One game from spin_start to win_evaluation: timing, stake, the reel stops, the re-spin and Stop.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "assets/placements.hpp"
#include "base_game/panel.hpp"
#include "base_game_fixture.hpp"
#include "engine/entry_steps.hpp"
#include "ladders/lamp_groups.hpp"

namespace kwiba {
namespace {

using testing::BaseGame;
using testing::contains;
using testing::stopShowing;

// Times are measured from step 35, spin_start, so they do not depend on how long the machine took
// to get there. Stops are scripted in the order in which the reels stop: left, right, middle. A
// re-spin draws the left reel a second time, before the other two.
class Spin : public BaseGame {
 protected:
  void SetUp() override {
    BaseGame::SetUp();
    tkvClick_autostart(a());
  }
  // Runs into spin_start; the tick it ran in.
  std::uint64_t startGame() {
    // EXPECT and not ASSERT, because a fatal gtest assertion can stand only in a function that
    // returns void. The tick count is returned even if step 35 was not reached.
    EXPECT_TRUE(m.runUntil(35, 20));
    return a().ticks();
  }
  // Ticks until the step, counted from the tick of spin_start.
  long at(std::uint64_t start, int step) {
    // The machine moves only forward, so a test has to ask for steps in the order of play. A step
    // asked for again after play has left it is met on the next pass, as with 61 and 64 around a
    // re-spin.
    EXPECT_TRUE(m.runUntil(step, 500)) << step;
    return static_cast<long>(a().ticks() - start);
  }
  // The symbol that a reel's row picture shows, without the family prefix.
  std::string shown(Reel reel, int row) {
    std::string name(symbolName(a().scene.picture(a().scene.reel(static_cast<int>(reel)).rows[static_cast<std::size_t>(row - 1)]).symbol));
    // Middle reel symbols carry the prefix w_m_ and the others w_, so w_m_310 gives 310 and w_30
    // gives 30. The longer prefix is tested first, since it also begins with w_.
    return name.substr(name.rfind("w_m_", 0) == 0 ? 4 : 2);
  }
  // The left stop whose two win rows read 30 over 50. With no crown on the left, whether a re-spin
  // comes depends on the mode and the buttons alone.
  int noCrowns() { return stopShowing(a().walze_1, "30", "50"); }
};

TEST_F(Spin, AGameWithoutPressFollowsItsTimetable) {
  queueStops(noCrowns(), 0, 0);
  const double store = a().muenzspeicherValue();
  const auto start = startGame();
  // Without a press each of these steps falls on tick step - 35: 47 on 12, 65 on 30, 99 on 64. An
  // added hold or jump shifts every later entry.
  const std::map<int, long> timetable = {{47, 12}, {49, 14}, {51, 16}, {53, 18}, {60, 25}, {61, 26}, {64, 29},
                                         {65, 30}, {78, 43}, {79, 44}, {80, 45}, {85, 50}, {91, 56}, {92, 57},
                                         {97, 62}, {98, 63}, {99, 64}};
  // std::map hands out its keys in ascending order, which at() needs because it cannot go back to
  // an earlier step.
  for (auto [step, tick] : timetable) EXPECT_EQ(at(start, step), tick) << "step " << step;
  EXPECT_EQ(a().muenzspeicherValue(), store - 40);
  EXPECT_EQ(a().spiele, 1);
}

TEST_F(Spin, TheStakeIsTakenTenAtEachOfFourSteps) {
  queueStops(noCrowns(), 0, 0);
  const double store = a().muenzspeicherValue();
  startGame();
  for (int step : {47, 49, 51, 53}) {
    ASSERT_TRUE(m.runUntil(step, 20));
    // The number of tens taken so far comes from the step: (47 - 45) / 2 = 1, then 2 at 49, 3 at
    // 51 and 4 at 53.
    EXPECT_EQ(a().muenzspeicherValue(), store - 10 * ((step - 45) / 2)) << step;
  }
}

TEST_F(Spin, ARespinTakenAtStepSixtyFiveCostsNothingMore) {
  const int left = noCrowns();
  // The re-spin draws the left stop again, so four values are needed: left, left again, right,
  // middle. With three, the right reel would take the value meant for the middle.
  for (int p : {left, left, 0, 0}) m.random.queue(testing::stopValue(p));
  const double store = a().muenzspeicherValue();
  const auto start = startGame();
  ASSERT_TRUE(m.runUntil(61, 50));
  EXPECT_EQ(a().button_start, 1);
  EXPECT_EQ(a().button_stop, 0);
  tkvClick_start(a());  // before 65: taken by 65
  EXPECT_EQ(at(start, 65), 30);
  EXPECT_TRUE(contains(entered(), 36));
  EXPECT_EQ(a().neustart_anzahl, 1);
  // Taking the re-spin uses up the press; a flag left standing would be met again by the second
  // pass.
  EXPECT_EQ(a().button_start, 0);
  EXPECT_EQ(a().scene.picture(a().scene.reel(0).spinning).y, assets::kSpinningShownY);
  ASSERT_TRUE(m.runUntil(61, 50));
  EXPECT_EQ(a().button_start, 0);  // the second pass offers Stop instead
  EXPECT_EQ(a().button_stop, 1);
  // Step 65 jumps to 36 within tick 30, and the 63 steps from 36 to 99 then take one tick each: 30
  // + 63 = 93.
  EXPECT_EQ(at(start, 99), 93);
  EXPECT_EQ(a().muenzspeicherValue(), store - 40);
  EXPECT_EQ(a().spiele, 1);
  // Every reel picture built in this game lies below the face.
  const std::size_t bg = a().scene.orderIndex(a().scene.find("bg"));
  for (int r = 0; r < 3; ++r) {
    // Slots without a picture hold kNoPicture and are skipped. A lower order index is drawn
    // earlier, so a reel picture above bg would cover the face.
    for (PicId p : a().scene.reel(r).rows) {
      if (p != kNoPicture) {
        EXPECT_LT(a().scene.orderIndex(p), bg) << "reel " << r;
      }
    }
    for (PicId p : a().scene.reel(r).lit) {
      if (p != kNoPicture) {
        EXPECT_LT(a().scene.orderIndex(p), bg) << "reel " << r;
      }
    }
  }
}

TEST_F(Spin, TheAutomaticRespinReachesTheEvaluationAfter107Ticks) {
  a().startautomatik = 3;
  const int left = noCrowns();
  for (int p : {left, left, 0, 0}) m.random.queue(testing::stopValue(p));
  const auto start = startGame();
  EXPECT_EQ(at(start, 79), 44);
  EXPECT_TRUE(contains(entered(), 36));
  // The automatic re-spin leaves from step 79 at tick 44, not from 65 at tick 30, so the
  // evaluation comes at 44 + 63 = 107 instead of 93.
  EXPECT_EQ(at(start, 99), 107);
  EXPECT_EQ(a().spiele, 1);
}

TEST_F(Spin, TheRespinModesByTheCrownsOfTheLeftWinRows) {
  struct Case {
    int mode;
    std::string_view upper, lower;
    bool respin;
  };
  // Mode 1 gives no automatic re-spin, mode 2 gives one unless both left win rows are crowns, and
  // mode 3 gives one only if neither is.
  const Case cases[] = {
      {1, "30", "50", false},       {1, "krone", "90", false}, {2, "30", "50", true},  {2, "krone", "90", true},
      {2, "krone", "krone", false}, {3, "30", "50", true},     {3, "50", "krone", false}, {3, "krone", "krone", false},
  };
  for (const Case& c : cases) {
    // A new machine for each case, so that no mode, button or queued stop carries over from the
    // case before.
    HeadlessMachine g;
    ASSERT_TRUE(g.runUntil(30, 100));
    g.automat().start_automatik = 1;
    g.automat().startautomatik = c.mode;
    // Only the left stop is scripted, since the decision at step 79 reads nothing but the left win
    // rows here. On a re-spin w1 and w2 still hold the first stop, because the reel has only just
    // been sent off again.
    g.random.queue(testing::stopValue(stopShowing(g.automat().walze_1, c.upper, c.lower)));
    ASSERT_TRUE(g.runUntil(79, 200));
    EXPECT_EQ(contains(g.automat().enteredSteps(), 36), c.respin) << "mode " << c.mode << ", " << c.upper << " over " << c.lower;
    EXPECT_EQ(g.automat().w1, c.upper);
    EXPECT_EQ(g.automat().w2, c.lower);
  }
}

TEST_F(Spin, StartOutsideTheOfferOnlyStepsTheMode) {
  queueStops(noCrowns(), 0, 0);
  startGame();
  ASSERT_TRUE(m.runUntil(60, 50));
  tkvClick_start(a());  // Start is not enabled before 61
  // The press moved the mode from its starting value 1 to 2, and neustart stayed 0, so no re-spin
  // is pending from it.
  EXPECT_EQ(a().startautomatik, 2);
  EXPECT_EQ(a().neustart, 0);
  ASSERT_TRUE(m.runUntil(78, 50));
  tkvClick_start(a());  // withdrawn at 78
  EXPECT_EQ(a().startautomatik, 3);
  // The mode changed during this game rules its own step 79: 3 re-spins without crowns.
  ASSERT_TRUE(m.runUntil(79, 5));
  EXPECT_TRUE(contains(entered(), 36));
}

TEST_F(Spin, StopAtTheOfferStopsTheRightReelAndSkipsTheAutomaticRespin) {
  // Mode 3 with no crowns would re-spin at step 79, so a missing re-spin later in this test can
  // come only from the Stop press.
  a().startautomatik = 3;
  queueStops(noCrowns(), 5, 7);
  const auto start = startGame();
  ASSERT_TRUE(m.runUntil(62, 50));
  tkvClick_stop(a());  // Stop is not enabled before 64: no trace
  EXPECT_EQ(a().stop_taste, 0);
  ASSERT_TRUE(m.runUntil(66, 50));
  tkvClick_stop(a());
  EXPECT_EQ(at(start, 67), 32);
  // Step 67 reads the press and jumps to 80 in the same tick. That passes over step 79, where the
  // automatic re-spin is decided, and the right reel stops with the first value queued after the
  // left one.
  EXPECT_EQ(entered(), (std::vector<int>{67, 80}));
  EXPECT_EQ(a().pos_3, 5);
  EXPECT_EQ(a().stop_taste, 0);
  EXPECT_EQ(a().neustart_anzahl, 0);
  ASSERT_TRUE(m.runUntil(99, 100));
  EXPECT_EQ(a().pos_2, 7);
}

TEST_F(Spin, AStopPressTakenBeforeStepSixtyFourIsDropped) {
  queueStops(noCrowns(), 0, 0);
  startGame();
  ASSERT_TRUE(m.runUntil(63, 50));
  // Set directly, because a click would leave no trace while button_stop is 0. Step 64 has to
  // clear the flag before it offers Stop, or the old press would stop the right reel at once.
  a().stop_taste = 1;  // as if pressed while the flag could be set
  ASSERT_TRUE(m.runUntil(64, 5));
  EXPECT_EQ(a().stop_taste, 0);
  EXPECT_EQ(a().button_stop, 1);
}

TEST_F(Spin, AStopAfterTheOfferIsNotReadByTheAutomaticRespin) {
  a().startautomatik = 3;
  const int left = noCrowns();
  for (int p : {left, left, 0, 0}) m.random.queue(testing::stopValue(p));
  startGame();
  ASSERT_TRUE(m.runUntil(78, 100));
  // Pressed after the last step that reads Stop for the right reel. Step 79 decides by mode and
  // crowns and leaves the flag standing.
  tkvClick_stop(a());
  ASSERT_TRUE(m.runUntil(79, 5));
  EXPECT_TRUE(contains(entered(), 36));  // the re-spin still runs
  ASSERT_TRUE(m.runUntil(64, 50));
  EXPECT_EQ(a().stop_taste, 0);  // and the second pass drops the press
}

TEST_F(Spin, StopAtTheWaitStopsTheMiddleReelAtTheNextWaitStep) {
  queueStops(noCrowns(), 0, 3);
  const auto start = startGame();
  ASSERT_TRUE(m.runUntil(80, 100));
  tkvClick_stop(a());  // a press after the right stop
  // The press at 80 waits: steps 81 to 84 do not read it, so 85 still comes at its usual tick 85 -
  // 35 = 50.
  EXPECT_EQ(at(start, 85), 50);
  EXPECT_EQ(entered(), (std::vector<int>{85, 92}));
  EXPECT_EQ(a().button_stop, 0);
  EXPECT_EQ(a().pos_2, 3);
  // Step 92 is reached at tick 50 instead of 57, and the seven ticks saved bring step 99 forward
  // from 64 to 57.
  EXPECT_EQ(at(start, 99), 57);
}

TEST_F(Spin, EveryStepOfTheWaitTakesAStopPress) {
  // Pressed after the tick of the step before: the wait step that follows sends play to the stop at once.
  for (int waitStep = 85; waitStep <= 91; ++waitStep) {
    HeadlessMachine game;
    ASSERT_TRUE(game.runUntil(steps::round_top, 100));
    tkvClick_autostart(game.automat());
    // The strip is read from the fixture's own machine, while the stops are queued on the new one.
    // The right reel gets 0 and the middle 3.
    for (int p : {noCrowns(), 0, 3}) game.random.queue(testing::stopValue(p));
    ASSERT_TRUE(game.runUntil(waitStep - 1, 200));
    tkvClick_stop(game.automat());
    game.tick();
    // Step 91 holds: after the last wait step the stop comes when the wait runs out.
    const auto expected = waitStep < 91 ? std::vector<int>{waitStep, 92} : std::vector<int>{91};
    EXPECT_EQ(game.automat().enteredSteps(), expected) << "pressed before step " << waitStep;
  }
}

// START and STOP both pending at an offer step: this machine takes the re-spin.
TEST_F(Spin, StartAndStopPendingTogetherTakeTheRespinAndTheLeftReelEndsDrawn) {
  // The two left stops show different symbols, so a picture or win row left over from the first
  // stop would be seen in the checks at the end.
  const int first = noCrowns(), second = stopShowing(a().walze_1, "90", "30");
  for (int p : {first, second, 0, 0}) m.random.queue(testing::stopValue(p));
  const auto start = startGame();
  ASSERT_TRUE(m.runUntil(64, 50));
  tkvClick_start(a());
  tkvClick_stop(a());
  EXPECT_EQ(at(start, 65), 30);
  EXPECT_EQ(entered(), (std::vector<int>{65, 36}));
  // The jump to 36 comes before Stop is read, so the press stays pending until step 64 of the
  // second pass drops it.
  EXPECT_EQ(a().stop_taste, 1);
  ASSERT_TRUE(m.runUntil(64, 50));
  EXPECT_EQ(a().stop_taste, 0);
  EXPECT_EQ(at(start, 99), 93);
  EXPECT_EQ(a().pos_1, second);
  EXPECT_EQ(a().w1, "90");
  // Rows 3 and 4 of the picture are the win rows. They must agree with w1 to w5, which are read
  // from the strips and not from the scene.
  EXPECT_EQ(shown(Reel::left, 3), a().w1);
  EXPECT_EQ(shown(Reel::left, 4), a().w2);
  EXPECT_EQ(shown(Reel::right, 3), a().w3);
  EXPECT_EQ(shown(Reel::middle, 3), a().w5);
}

TEST_F(Spin, AnUltraSpecialGameIsFreeButCounted) {
  // The counter is stored with kMoneyBias added, so this stands for five games held.
  a().sonderspiele = kMoneyBias + 5;
  a().ultra_sonderspiele = 1;
  queueStops(noCrowns(), 0, 0);
  const double store = a().muenzspeicherValue();
  startGame();
  EXPECT_EQ(a().sonderspiele_abzug, 1);
  EXPECT_EQ(a().start_blinken_einmal, 1);
  ASSERT_TRUE(m.runUntil(60, 50));
  // Step 60 lies behind all four stake steps, so an unchanged store shows that none of them took
  // its ten.
  EXPECT_EQ(a().muenzspeicherValue(), store);
  EXPECT_EQ(a().spiele, 1);
}

TEST_F(Spin, SpinStartResetsTheGameAndLightsTheLadders) {
  // Every value is first set to something other than its reset value, since a field that already
  // held it would pass without being reset.
  a().neustart = 1;
  a().blinken = "70";
  a().risiko_vorgabe2 = 30;
  a().win_4_euro = 1;
  a().auszahlquote = 140;
  a().step_risiko_mitte = 1;
  for (int lamp : ladders::lampGroup(ladders::LampGroup::ladder_lamps_dark)) a().scene.setLamp(lamp, true);
  startGame();
  EXPECT_EQ(a().neustart, 0);
  EXPECT_EQ(a().blinken, "");
  EXPECT_EQ(a().start_game, 1);
  EXPECT_EQ(a().risiko_vorgabe2, 0);
  EXPECT_EQ(a().win_4_euro, 0);
  EXPECT_EQ(a().auszahlquote, 100);
  EXPECT_EQ(a().step_risiko_mitte, 0);
  EXPECT_EQ(a().sonderspiele_abzug, 0);
  EXPECT_EQ(a().sonderspiele_blinken, 1);
  EXPECT_EQ(a().logo_lauflicht, 0);
  for (int lamp : ladders::lampGroup(ladders::LampGroup::ladder_lamps_dark)) {
    // All three zero rungs go dark although they were lit just before, and the other lamps of the
    // group are lit.
    const bool zero = lamp == assets::lampId("r_00_L") || lamp == assets::lampId("r_00_R") || lamp == assets::lampId("r_00_m");
    EXPECT_EQ(a().scene.lampLit(lamp), !zero) << assets::lamps()[static_cast<std::size_t>(lamp)].name;
  }
  EXPECT_TRUE(a().scene.setMemberShown(assets::setId("logo"), 11));
  for (Reel reel : {Reel::left, Reel::middle, Reel::right})
    EXPECT_EQ(a().scene.picture(a().scene.reel(static_cast<int>(reel)).spinning).y, assets::kSpinningShownY);
  EXPECT_EQ(testing::played(m), std::vector<assets::Sound>{assets::Sound::walzen_start});
}

TEST_F(Spin, WithSpecialGamesHeldSpinStartLeavesTheRungLampsAlone) {
  a().sonderspiele = kMoneyBias + 2;
  const int r30 = assets::lampId("r_30"), r00 = assets::lampId("r_00_L"), r100 = assets::lampId("r_100_R");
  a().scene.setLamp(r30, false);
  // Lit beforehand, so that finding it dark shows a change. r_30 is treated the other way round:
  // it starts dark and has to stay so.
  a().scene.setLamp(r00, true);
  startGame();
  EXPECT_FALSE(a().scene.lampLit(r30));
  EXPECT_FALSE(a().scene.lampLit(r00));
  EXPECT_TRUE(a().scene.lampLit(r100));
  EXPECT_EQ(a().sonderspiele_abzug, 1);
}

TEST_F(Spin, EachStopDrawsItsReelSettlesItAndRingsOnce) {
  queueStops(noCrowns(), 22, 23);
  startGame();
  // Reading the sounds also empties the record. This drops walzen_start, so the list at the end
  // holds the three stops alone.
  testing::played(m);
  ASSERT_TRUE(m.runUntil(80, 100));
  EXPECT_EQ(a().pos_3, 22);
  EXPECT_EQ(a().zufall_3b, 0);  // position 22 shows 22, 23, 0, 1, ...
  EXPECT_EQ(a().zufall_3c, 1);
  const auto& right = assets::reel(assets::kReelRight);
  // Taken after the stop, because stopping builds new row pictures and an id from before would not
  // name them.
  const PicId row3 = a().scene.reel(assets::kReelRight).rows[2];
  EXPECT_EQ(a().scene.picture(row3).y, right.rowY[2] + 2);
  // The reel stands 2 below its resting place in the tick of the stop, then at -2, +1 and -1, and
  // comes to rest on the fourth tick.
  for (double offset : {-2.0, 1.0, -1.0, 0.0}) {
    m.tick();
    EXPECT_EQ(a().scene.picture(row3).y, right.rowY[2] + offset);
  }
  ASSERT_TRUE(m.runUntil(97, 100));
  EXPECT_EQ(a().w3, "krone");
  EXPECT_EQ(a().w5, a().walze_2[1]);  // the middle reel at 23 shows index 1 in its win row
  EXPECT_EQ(testing::played(m), std::vector<assets::Sound>(3, assets::Sound::walzen_stop));
}

TEST_F(Spin, AStopValueThatRoundsToTwentyFourStopsAtZero) {
  // 0.99 x 24 = 23.76 rounds to 24, which is one past the last index and is folded to 0.
  m.random.queue(0.99);
  startGame();
  ASSERT_TRUE(m.runUntil(60, 50));
  EXPECT_EQ(a().pos_1, 0);
}

}  // namespace
}  // namespace kwiba
