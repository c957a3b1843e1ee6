// The risk entry and the cycle: the rung picked for each value, the eight ticks of a cycle, the polls
// and their precedence, the automatic risk and take, and the START offer.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "base_game/panel.hpp"
#include "ladder_visit.hpp"

namespace kwiba {
namespace {

using assets::Ladder;
using testing::contains;
using testing::kLosingRoll;
using testing::kWinningRoll;
using testing::LadderVisit;

using RiskCycle = LadderVisit;

// Drives a ladder visit from its risk entry and checks each tick's entered steps, lamps, sounds
// and fields. The entry looks up the rung of risiko_vorgabe and enters that rung's up step; four
// ticks later comes the zero half, and at tick 8 the redispatch looks the value up again and
// starts the next cycle. Presses and the automatic risk leave their wishes in request fields,
// which the polls of later steps turn into jumps to the win, loss, share, take or START draw. The
// tests therefore set a field or press a button between two ticks and watch the next poll.
void setEveryRequest(Automat& a) {
  a.risiko_gewonnen = 1;
  a.risiko_nehmen = 1;
  a.risiko_manuell = 1;
  a.risiko_teilen = 1;
  a.abstoppen = 1;
  a.start_abstoppen = 1;
}

TEST_F(RiskCycle, TheEntryClearsEveryRequestAndPicksTheRungOfTheValue) {
  struct Case {
    int entry, value, stage, shares, upStep;
  };
  // Each rung has five steps, so its up step is entry + 1 + 5 * (stage - 1): 5000 is stage 6 of
  // the left ladder, 232 + 1 + 25 = 258. Sharing opens from stage 6 up; the middle ladder ends at
  // stage 5 and does not share.
  const Case cases[] = {
      {232, 30, 1, 0, 233},    {232, 310, 4, 0, 248},   {232, 2000, 5, 0, 253},  {232, 5000, 6, 1, 258},
      {232, 10000, 7, 1, 263}, {232, 40000, 9, 1, 273}, {762, 40, 1, 0, 763},    {762, 3000, 5, 0, 783},
      {762, 6000, 6, 1, 788},  {762, 50000, 9, 1, 803}, {1082, 50, 1, 0, 1083},  {1082, 400, 4, 0, 1098},
      {1082, 4000, 5, 0, 1103},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.entry) + " with " + std::to_string(c.value));
    freshMachine();
    setEveryRequest(a());
    a().button_risiko = 0;
    a().button_stop = 0;
    // Starts at the opposite of the expected value, so that the entry has to write it both where
    // the rung shares and where it does not.
    a().button_teilen = 1 - c.shares;
    a().risiko_stufe = 0;
    a().start_blinken = 0;
    a().counter = 5;
    // With the bonus armed the top rungs, 40000 and 50000, would go to the bonus payout instead of
    // their up step.
    a().bonus_links_aktiv = 0;
    a().bonus_rechts_aktiv = 0;
    enterWith(c.entry, c.value);
    m.tick();
    EXPECT_EQ(entered(), (std::vector<int>{c.entry, c.upStep}));
    EXPECT_EQ(a().button_risiko, 1);
    EXPECT_EQ(a().button_stop, 1);
    EXPECT_EQ(a().button_teilen, c.shares);
    EXPECT_EQ(a().risiko_stufe, c.stage);
    EXPECT_EQ(a().start_blinken, 1);
    EXPECT_EQ(a().counter, 0);
    EXPECT_EQ(a().risiko_gewonnen + a().risiko_nehmen + a().risiko_manuell + a().risiko_teilen, 0);
    EXPECT_EQ(a().abstoppen + a().start_abstoppen, 0);
    EXPECT_EQ(a().risiko_vorgabe, c.value);
  }
}

TEST_F(RiskCycle, RungOneIsLitByTheEntryItself) {
  for (auto [entry, value, lamp] : {std::tuple{232, 30, "r_30"}, std::tuple{762, 40, "r_40"}, std::tuple{1082, 50, "r_50_m"}}) {
    // Dark beforehand, so a lit lamp proves that the entry's tick wrote it.
    a().scene.setLamp(assets::lampId(lamp), false);
    enterWith(entry, value);
    m.tick();
    EXPECT_TRUE(lit(lamp)) << lamp;
  }
}

TEST_F(RiskCycle, ACycleLastsEightTicksHalfWithTheNextRungAndHalfWithTheZeroLamp) {
  struct Case {
    int entry, value;
    // For 150, stage 3 of the left ladder, the up half is 243 to 246. Tick 4 runs the rung's last
    // step 247 and the shared zero step 278 together, and tick 8 runs the redispatch 282 and again
    // 243.
    std::vector<std::vector<int>> steps;  // by tick 0..8
    const char *zero, *next, *upSound, *zeroSound;
  };
  // The sounds go by stage and carry the left ladder's values in their names: 12000 on the right
  // ladder is stage 7 and plays risiko_7_10000.
  const Case cases[] = {
      {232, 150, {{232, 243}, {244}, {245}, {246}, {247, 278}, {279}, {280}, {281}, {282, 243}}, "r_00_L", "r_310",
       "risiko_3_150", "risiko_3_150b"},
      {762, 12000, {{762, 793}, {794}, {795}, {796}, {797, 808}, {809}, {810}, {811}, {812, 793}}, "r_00_R", "r_25s",
       "risiko_7_10000", "risiko_7_10000b"},
      {762, 50000, {{762, 803}, {804}, {805}, {806}, {807, 808}, {809}, {810}, {811}, {812, 803}}, "r_00_R", "r_50m",
       "risiko_9_40000", "risiko_9_40000b"},
      {1082, 4000, {{1082, 1103}, {1104}, {1105}, {1106}, {1107, 1108}, {1109}, {1110}, {1111}, {1112, 1103}},
       "r_00_m", "tafel_mitte_aussp", "risiko_5_2000", "risiko_5_2000b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    freshMachine();
    // Both lamps start opposite to what tick 0 should leave, so the first check already needs two
    // writes.
    a().scene.setLamp(assets::lampId(c.zero), true);
    a().scene.setLamp(assets::lampId(c.next), false);
    a().bonus_rechts_aktiv = 0;
    enterWith(c.entry, c.value);
    // Drops the sounds gathered so far; each later call then returns those of one tick.
    soundEvents();
    for (int t = 0; t <= 8; ++t) {
      m.tick();
      EXPECT_EQ(entered(), c.steps[static_cast<std::size_t>(t)]) << "tick " << t;
      // Tick 8 is the redispatch, which already runs the up step of the next cycle.
      const bool upHalf = t < 4 || t == 8;
      EXPECT_EQ(lit(c.zero), !upHalf) << "tick " << t;
      EXPECT_EQ(lit(c.next), upHalf) << "tick " << t;
      const auto sounds = soundEvents();
      if (t == 0 || t == 8) EXPECT_EQ(sounds, std::vector<std::string>{c.upSound}) << "tick " << t;
      else if (t == 4) EXPECT_EQ(sounds, std::vector<std::string>{c.zeroSound});
      else EXPECT_TRUE(sounds.empty()) << "tick " << t;
    }
  }
}

TEST_F(RiskCycle, TheZeroHalfPlaysTheSoundOfTheStageAndTheRungLampIsNeverWritten) {
  enterWith(232, 5000);
  a().scene.setLamp(assets::lampId("r_5s"), false);
  m.tick();
  // The value stays 5000, stage 6, while the stage says 2; a zero sound chosen by value would be
  // that of stage 6.
  a().risiko_stufe = 2;  // the stage alone picks the zero sound
  m.ticks(3);
  soundEvents();
  m.tick();
  EXPECT_EQ(soundEvents(), std::vector<std::string>{"risiko_2_70b"});
  // Runs on to tick 8, so the redispatch and a second up step have also had the chance to light
  // the rung.
  m.ticks(4);
  EXPECT_FALSE(lit("r_5s"));
}

// Requests set between two ticks, seen by the next poll.
TEST_F(RiskCycle, WhenSeveralPollsPassTheLastJumpRequestedDecides) {
  struct Request {
    double gewonnen, nehmen, teilen;
    int startAbstoppen;
  };
  struct Case {
    const char* what;
    int afterTicks;  // 1: the up half, 4: the zero half
    Request r;
    int step;        // 0: none
  };
  // In rising precedence: win or loss, take, share, START. After 1 tick the next poll is in the up
  // half, after 4 it is in tick 4, where the zero half begins; START is looked at there and not in
  // the up half, hence no jump in the last case.
  const Case cases[] = {
      {"won", 1, {1, 0, 0, 0}, 283},
      {"lost", 1, {2, 0, 0, 0}, 295},
      {"take over a win", 1, {1, 1, 0, 0}, 325},
      {"take over a loss", 4, {2, 1, 0, 0}, 325},
      {"share over a take", 1, {0, 1, 1, 0}, 305},
      {"START over a loss, a take and a share", 4, {2, 1, 1, 1}, 526},
      {"START waits for the zero half", 1, {0, 0, 0, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshMachine();
    // Keeps the START offer open; once it is used, start_abstoppen has no effect.
    a().start_blinken_einmal = 0;
    enterWith(232, 10000);
    m.ticks(c.afterTicks);
    a().risiko_gewonnen = c.r.gewonnen;
    a().risiko_nehmen = c.r.nehmen;
    a().risiko_teilen = c.r.teilen;
    a().start_abstoppen = c.r.startAbstoppen;
    m.tick();
    // Checks every destination and not just the expected one, so a second jump in the same tick
    // fails too. Step 0 matches none of them.
    for (int step : {283, 295, 325, 305, 526}) EXPECT_EQ(contains(entered(), step), step == c.step) << step;
  }
}

TEST_F(RiskCycle, ARiskPressAndAStopPressBetweenTheSameTicksTakeTheRung) {
  for (Ladder l : assets::kLadders) {
    SCOPED_TRACE(ladder(l).side);
    freshMachine();
    enterWith(ladder(l).riskEntry, ladder(l).rung(2).value);
    m.ticks(2);
    // Queued before the press, because the press draws at once: risiko_gewonnen is set before
    // another tick runs. The win is then pending together with the take, and the take decides.
    m.random.queue(kWinningRoll);
    tkvClick_risiko_rechts(a());
    tkvClick_stop(a());
    EXPECT_EQ(a().risiko_gewonnen, 1);
    m.tick();
    EXPECT_TRUE(contains(entered(), ladder(l).takeStep()));
    EXPECT_FALSE(contains(entered(), ladder(l).winStep()));
  }
}

TEST_F(RiskCycle, TheMiddleLadderPollsNoShareAndNoStart) {
  enterWith(1082, 100);
  m.tick();
  a().risiko_teilen = 1;
  a().start_abstoppen = 1;
  // 305, 526 and 883 are listed so that a jump to a share or a START draw would end the run early
  // and be seen. One tick has already run, so exit tick 52 is tick 53 of the rung.
  const auto exit = runToAny({1113, 1125, 1155, 305, 526, 883}, 60);
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->step, 1155);  // only the automatic take ends it
  EXPECT_EQ(exit->tick, 52);
  EXPECT_EQ(a().start_blinken_einmal, 0);
}

// Counted from the rung's first up step: the automatic risk draws at tick 21, the take comes at 53.
TEST_F(RiskCycle, TheAutomaticRiskActsOnlyWhileTheLevelIsAboveTheRungsThreshold) {
  struct Case {
    Ladder ladder;
    int stage;
    double level;
    bool risked;
  };
  // Stages 1 to 4 need a level above 0, and each stage from 5 on needs one more: above 1 for stage
  // 5, up to above 5 for stage 9. The third zero half begins at tick 4 + 2 * 8 = 20 and the
  // seventh at 4 + 6 * 8 = 52; the draw and the take each come one tick later.
  const Case cases[] = {
      {Ladder::left, 1, 0, false},  {Ladder::left, 1, 1, true},   {Ladder::left, 4, 1, true},
      {Ladder::left, 5, 1, false},  {Ladder::left, 5, 2, true},   {Ladder::left, 6, 2, false},
      {Ladder::left, 6, 3, true},   {Ladder::left, 7, 3, false},  {Ladder::left, 7, 4, true},
      {Ladder::left, 8, 4, false},  {Ladder::left, 8, 5, true},   {Ladder::left, 9, 5, false},
      {Ladder::right, 3, 1, true},  {Ladder::right, 5, 1, false}, {Ladder::right, 8, 5, true},
      {Ladder::right, 9, 5, false}, {Ladder::middle, 1, 0, false}, {Ladder::middle, 1, 1, true},
      {Ladder::middle, 4, 1, true}, {Ladder::middle, 5, 1, false},
  };
  for (const Case& c : cases) {
    const auto& l = ladder(c.ladder);
    SCOPED_TRACE(std::string(l.side) + " stage " + std::to_string(c.stage) + " level " + std::to_string(c.level));
    freshMachine();
    a().risiko_automatik_links = a().risiko_automatik_rechts = a().risiko_automatik_mitte = 0;
    a().*l.level = c.level;
    // An armed bonus would take the stage 9 cases away to the payout before any zero half.
    a().bonus_links_aktiv = a().bonus_rechts_aktiv = 0;
    // A losing roll leads to the loss step, so a draw cannot be mistaken for the automatic take.
    m.random.queue(kLosingRoll);
    enterWith(l.riskEntry, l.rung(c.stage).value);
    const auto exit = runToAny({l.winStep(), l.lossStep(), l.takeStep()});
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->step, c.risked ? l.lossStep() : l.takeStep());
    EXPECT_EQ(exit->tick, c.risked ? 21 : 53);
    EXPECT_EQ(a().risk, c.risked ? 1 : 0);
    if (!c.risked) m.random.next();  // the roll that was not drawn
  }
}

TEST_F(RiskCycle, TheZeroHalfCountsAndTheSeventhAsksForTheTake) {
  enterWith(232, 70);
  // Ticks 0 to 5 end just inside the first zero half; eight more ticks reach the same place in the
  // next cycle.
  m.ticks(6);
  for (int pass = 1; pass <= 7; ++pass) {
    EXPECT_EQ(a().counter, pass) << pass;
    EXPECT_EQ(a().risiko_nehmen, pass == 7 ? 1 : 0) << pass;
    m.ticks(8);
  }
}

TEST_F(RiskCycle, EachWonRungWaitsItsOwnThreeZeroHalves) {
  a().risiko_automatik_links = 1;
  enterWith(232, 30);
  m.random.queue(kWinningRoll);
  auto exit = runToAny({283, 295, 325});
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->step, 283);
  EXPECT_EQ(exit->tick, 21);
  // The redispatch after the win starts the cycle of rung 70. Had the count of zero halves carried
  // over, the next draw would come before tick 20 of the following run.
  ASSERT_TRUE(runToAny({282}));
  EXPECT_EQ(a().risiko_vorgabe, 70);
  m.random.queue(kWinningRoll);
  exit = runToAny({283, 295, 325});
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->step, 283);
  EXPECT_EQ(exit->tick, 20);  // tick 21 of the rung, whose first up step ran with the redispatch
}

TEST_F(RiskCycle, AfterARiskPressTheAutomaticRiskStaysOffForTheVisit) {
  // Level 5 is enough to risk rung one automatically, so without risiko_manuell the second rung
  // would be drawn for at its third zero half. Instead the visit lasts until the take.
  a().risiko_automatik_links = 5;
  enterWith(232, 30);
  m.ticks(2);
  m.random.queue(kWinningRoll);
  tkvClick_risiko_links(a());
  ASSERT_TRUE(runToAny({282}));
  EXPECT_EQ(a().risiko_manuell, 1);
  const auto exit = runToAny({283, 295, 325});
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->step, 325);
  EXPECT_EQ(exit->tick, 52);
}

TEST_F(RiskCycle, TheStartOfferIsTakenAtTheNextZeroHalf) {
  for (Ladder side : assets::kSideLadders) {
    const auto& l = ladder(side);
    SCOPED_TRACE(l.side);
    freshMachine();
    a().ultra_sonderspiele = 0;
    a().start_blinken_einmal = 0;
    enterWith(l.riskEntry, l.startRungValue);
    m.tick();
    a().button_start = 1;
    tkvClick_start(a());
    // Ticks 1 to 3 finish the up half with the press pending; tick 4 opens the zero half and
    // carries it out.
    m.ticks(3);
    EXPECT_EQ(a().ultra_sonderspiele, 0);
    m.tick();
    EXPECT_TRUE(contains(entered(), l.startDraw));
    EXPECT_EQ(a().ultra_sonderspiele, 1);
    EXPECT_EQ(a().start_blinken_einmal, 1);
    // The draw's first step, in the same tick, closes the offer's lamp itself.
    EXPECT_EQ(a().risiko_vorgabe, l.startRungValue);
  }
}

TEST_F(RiskCycle, OnceTheOfferIsUsedAStartPressChangesNothingAndTheRedispatchEndsItsBlink) {
  a().start_blinken_einmal = 1;
  a().ultra_sonderspiele = 0;
  enterWith(232, 10000);
  m.tick();
  EXPECT_EQ(a().start_blinken, 1);
  // Set after tick 0, so the zero half at tick 4 comes across it and has to ignore it.
  a().start_abstoppen = 1;
  m.ticks(7);
  EXPECT_EQ(a().start_blinken, 1);
  m.tick();
  EXPECT_EQ(entered(), (std::vector<int>{282, 263}));
  EXPECT_EQ(a().start_blinken, 0);
  EXPECT_EQ(a().ultra_sonderspiele, 0);
}

TEST_F(RiskCycle, AnOpenOfferKeepsItsBlinkAndTheMiddleRedispatchLeavesItAlone) {
  for (auto [entry, value, einmal] : {std::tuple{232, 10000, 0}, std::tuple{1082, 200, 1}}) {
    a().start_blinken_einmal = einmal;
    enterWith(entry, value);
    // Ticks 0 to 8 include the redispatch. The left ladder's offer is still open there; the
    // middle's is used, but its redispatch does not touch start_blinken.
    m.ticks(9);
    EXPECT_EQ(a().start_blinken, 1) << entry;
  }
}

TEST_F(RiskCycle, TheTopRungWithTheBonusArmedGoesToTheBonusAtOnce) {
  for (Ladder side : assets::kSideLadders) {
    const auto& l = ladder(side);
    SCOPED_TRACE(l.side);
    freshMachine();
    a().*l.bonus = 1;
    enterWith(l.riskEntry, l.topRung().value);
    soundEvents();
    m.tick();
    // The payout step runs in the entry's own tick, in place of the top rung's up step.
    EXPECT_EQ(entered(), (std::vector<int>{l.riskEntry, l.bonusPayout}));
    EXPECT_EQ(soundEvents(), std::vector<std::string>{"kwiba_risiko_aus"});  // the bonus's own: no rung sound
    EXPECT_EQ(a().*l.bonus, 1);
    a().*l.bonus = 0;
  }
}

TEST_F(RiskCycle, AValueSetDuringTheCycleEndsTheVisitAtTheRedispatchWithOneWarning) {
  enterWith(232, 150);
  m.ticks(3);
  // The up step was chosen by the old value, so the cycle runs on undisturbed until the redispatch
  // looks up 123 at tick 8.
  a().risiko_vorgabe = 123;
  ::testing::internal::CaptureStderr();
  // All six ticks are captured and compared as a whole, so a second warning from any of them would
  // fail.
  m.ticks(6);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(entered(), (std::vector<int>{282, 295}));
  EXPECT_EQ(err, "kwiba: ladder_left_redispatch: risiko_vorgabe 123 is no rung of the left ladder; the visit ends at the loss, unpaid\n");
  EXPECT_TRUE(runToAny({30}, 9));
  EXPECT_EQ(a().bonus_links_aktiv, 0);
}

}  // namespace
}  // namespace kwiba
