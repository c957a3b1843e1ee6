// The big draw: the wait blink, the running light, the roll and its lamp, the hand-over of each of the
// twelve outcomes, and how long the draw lasts with and without presses.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base_game/panel.hpp"
#include "feature_fixture.hpp"

namespace kwiba {
namespace {

using testing::allLadderLamps;
using testing::contains;
using testing::FeatureTest;
using testing::without;

// The twelve lamps the big draw can land on, written in the order of zufall, so that index 0 is
// r_5s, 5 is r_6s and 11 is r_30m_R. The set itself sorts by name, so take no index from it. The
// tests compare it whole against litLamps().
const std::set<std::string> kDrawLamps = {"r_5s", "r_10s", "r_20s", "r_40s", "r_40m", "r_6s",
                                          "r_12s", "r_25s", "r_50s", "r_50m", "r_30m", "r_30m_R"};
// Lit through both halves of the wait blink: the dark half shows exactly these, the lit half adds
// the draw lamps and the plate.
const std::set<std::string> kZeroLamps = {"r_00_L", "r_00_R", "r_00_m"};
const std::string kPlate = "tafel_mitte_aussp";

// The counterpart of without(). The first set is taken by value, so the constants above stay as
// they are; a name in both sets counts once.
std::set<std::string> with(std::set<std::string> all, const std::set<std::string>& more) {
  all.insert(more.begin(), more.end());
  return all;
}

class BigDraw : public FeatureTest {};

// Each field is set to the opposite of what the entry must leave, so an entry that skipped one
// would show. The value 1 handed to enterWith is found again in risiko_vorgabe: the entry does not
// touch it.
TEST_F(BigDraw, TheEntryPlaysTheWaitClearsThePressAndEnablesStartAlone) {
  setLadderLamps(true);
  a().counter = 9;
  a().abstoppen = 1;
  a().button_start = 0;
  a().button_risiko = a().button_stop = a().button_teilen = 1;
  a().start_blinken = 1;  // as the middle ladder hands over: the START lamp clip leaves Start to the draw
  enterWith(1183, 1);
  // Empties the sound record, so that the next call reports the sounds of the one tick below.
  soundEvents();
  m.tick();
  EXPECT_EQ(entered(), std::vector<int>{1183});
  EXPECT_EQ(soundEvents(), std::vector<std::string>{"warten_ausspielung_gross x3"});  // nothing stopped
  EXPECT_EQ(a().counter, 0);
  EXPECT_EQ(a().abstoppen, 0);
  EXPECT_EQ(a().button_start, 1);
  EXPECT_EQ(a().button_risiko, 0);
  EXPECT_EQ(a().button_stop, 0);
  EXPECT_EQ(a().button_teilen, 0);
  EXPECT_EQ(a().risiko_vorgabe, 1);
  EXPECT_EQ(litLamps(), allLadderLamps());  // what the entering phase left lit stays for this tick
}

// One wait round lasts 77 ticks: three dark, three lit, over and over, with the thirteenth lit
// phase cut to ticks 76 and 77. Step 1261 comes in tick 78, counts the round and jumps back to
// 1184 in the same tick, so the second round is dark at once and lit again from 81, which is 77 +
// 4.
TEST_F(BigDraw, AWaitRoundDarkensAllButTheZeroLampsThenBlinksTheDrawLampsWithThePlate) {
  setLadderLamps(true);
  enterWith(1183, 1);
  m.tick();
  const std::set<std::string> blinking = with(with(kZeroLamps, kDrawLamps), {kPlate});
  struct Check {
    int tick;
    bool lit;
    int counter;
  };
  const Check checks[] = {
      {1, false, 0},  {3, false, 0},  {4, true, 0},   {6, true, 0},   {7, false, 0}, {9, false, 0},  {10, true, 0},
      {73, false, 0}, {75, false, 0}, {76, true, 0},  {77, true, 0},  // the last lit phase lasts two ticks
      {78, false, 1}, {80, false, 1}, {81, true, 1},
  };
  int tick = 0;
  for (const Check& c : checks) {
    for (; tick < c.tick; ++tick) m.tick();
    EXPECT_EQ(litLamps(), c.lit ? blinking : kZeroLamps) << "tick " << c.tick;
    EXPECT_EQ(a().counter, c.counter) << "tick " << c.tick;
    if (c.tick == 78) {
      EXPECT_EQ(entered(), (std::vector<int>{1261, 1184}));
    }
  }
}

// Tick 0 enters 1183, and a press made after tick n is first seen in tick n + 1. The expected
// ticks thus fix both where a press is polled and how long each part runs.
TEST_F(BigDraw, PressesOnlyShortenTheShow) {
  enum class Press { start, stop, riskLeft, riskRight, leftOver };
  struct Case {
    const char* name;
    std::vector<std::pair<int, Press>> presses;  // made after that tick; -1: before the entering tick
    int chase, result, dispatch;                 // the ticks that enter 1262, 1267 and 1278
  };
  // Without a press, step 1261 comes for the third time in tick 232 and 1262 follows in 233. The
  // first count falls four ticks after 1262, in 237, then one every three ticks up to the 58th in
  // 408, so the result comes in 409 and 1278 eleven ticks later, in 420. In the shortest draw 1262
  // comes in tick 4, the first count in 8, the result in 9 and 1278 in 20.
  const Case cases[] = {
      {"no press", {}, 233, 409, 420},
      {"a press left from before the draw", {{-1, Press::leftOver}}, 233, 409, 420},
      {"Start at the first lit step", {{3, Press::start}}, 4, 180, 191},
      {"Start at the last lit step of the third round", {{229, Press::start}}, 230, 406, 417},
      {"Start after the last lit step", {{230, Press::start}}, 233, 409, 420},
      {"Risk and Stop are off in the wait", {{4, Press::stop}, {5, Press::riskLeft}, {6, Press::riskRight}}, 233, 409, 420},
      {"Stop at the first count of the running light", {{236, Press::stop}}, 233, 238, 249},
      {"Risk at the first count", {{236, Press::riskLeft}}, 233, 238, 249},
      {"Risk at the last count", {{407, Press::riskRight}}, 233, 409, 420},
      {"Stop after the last count", {{408, Press::stop}}, 233, 409, 420},
      {"Start is off in the running light", {{236, Press::start}}, 233, 409, 420},
      {"the shortest draw", {{0, Press::start}, {4, Press::stop}}, 4, 9, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshMachine();
    // Makes the presses listed for one tick through the panel's own click handlers, so a button
    // that is off at that moment swallows its press. That is what the cases with Start in the
    // running light or Stop in the wait rely on.
    auto press = [&](int afterTick) {
      for (const auto& [tick, button] : c.presses) {
        if (tick != afterTick) continue;
        switch (button) {
          case Press::start: tkvClick_start(a()); break;
          case Press::stop: tkvClick_stop(a()); break;
          case Press::riskLeft: tkvClick_risiko_links(a()); break;
          case Press::riskRight: tkvClick_risiko_rechts(a()); break;
          // No click stands for this one: the mark is written straight into the state, as a press
          // before the draw would have left it.
          case Press::leftOver: a().abstoppen = 1; break;
        }
      }
    };
    enterWith(1183, 1);
    press(-1);
    int chase = -1, result = -1, dispatch = -1;
    // Ends at the hand-over. Should the draw never get there, 500 ticks stop the loop and dispatch
    // stays -1, which no case expects.
    for (int tick = 0; tick < 500 && dispatch < 0; ++tick) {
      m.tick();
      if (chase < 0 && contains(entered(), 1262)) chase = tick;
      if (result < 0 && contains(entered(), 1267)) result = tick;
      if (contains(entered(), 1278)) dispatch = tick;
      // Made after the tick has been looked at, so the earliest step that can react is the next
      // tick's.
      press(tick);
    }
    EXPECT_EQ(chase, c.chase);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(dispatch, c.dispatch);
  }
}

// The state is again preset against the expectation, here with Start on and Risk and Stop off, the
// reverse of what the running light wants.
TEST_F(BigDraw, TheRunningLightStopsTheWaitSoundAndTakesRiskAndStop) {
  setLadderLamps(true);
  a().counter = 9;
  a().abstoppen = 1;
  a().button_start = 1;
  a().button_risiko = a().button_stop = 0;
  a().button_teilen = 1;
  a().start_blinken = 1;
  enterWith(1262, 1);
  soundEvents();
  m.tick();
  EXPECT_EQ(soundEvents(), (std::vector<std::string>{"stop", "aussp_gross x3"}));
  EXPECT_EQ(a().counter, 0);
  EXPECT_EQ(a().abstoppen, 0);
  EXPECT_EQ(a().button_start, 0);
  EXPECT_EQ(a().button_risiko, 1);
  EXPECT_EQ(a().button_stop, 1);
  EXPECT_EQ(a().button_teilen, 0);
  // Only the draw lamps and the plate are darkened; the zero lamps and the other ladder lamps keep
  // what they had.
  EXPECT_EQ(litLamps(), without(allLadderLamps(), with(kDrawLamps, {kPlate})));
}

// The index is the random value times twelve, rounded: 0.0416 gives 0.4992 and so 0, 0.0417 gives
// 0.5004 and so 1. From 0.9584 on, rounding would give 12, yet the index stays at 11, so the last
// lamp takes everything from 0.875 up.
TEST_F(BigDraw, TheRunningLightLightsTheLampOfTheRandomValueRoundedToTwelfths) {
  struct Case {
    double random;
    int index;
    const char* lamp;
  };
  const Case cases[] = {
      {0.0, 0, "r_5s"},       {0.0416, 0, "r_5s"},    {0.0417, 1, "r_10s"},   {0.1249, 1, "r_10s"},
      {0.125, 2, "r_20s"},    {0.5, 6, "r_12s"},      {0.75, 9, "r_50m"},     {0.8749, 10, "r_30m"},
      {0.875, 11, "r_30m_R"}, {0.9583, 11, "r_30m_R"}, {0.9584, 11, "r_30m_R"}, {0.9999, 11, "r_30m_R"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.random);
    setLadderLamps(false);
    enterWith(1264, 1);
    m.random.queue(c.random);
    m.tick();
    EXPECT_EQ(a().zufall, c.index);
    EXPECT_EQ(litLamps(), std::set<std::string>{c.lamp});
  }
  // The step after the lamp is lit darkens all twelve draw lamps, whichever was drawn.
  setLadderLamps(true);
  m.tick();
  EXPECT_EQ(entered(), std::vector<int>{1265});
  EXPECT_EQ(litLamps(), without(allLadderLamps(), kDrawLamps));  // the plate stays as it was
}

TEST_F(BigDraw, TheRunningLightCountsItsPassesAndEndsAtAPressOrAfterFiftyEight) {
  struct Case {
    int counter, abstoppen;
    int counterAfter;
    bool again;
  };
  // The count goes up before it is compared, so 57 becomes 58 and ends the light while 56 becomes
  // 57 and goes round again. A press ends it at any count, but that pass is still counted.
  const Case cases[] = {{0, 0, 1, true}, {56, 0, 57, true}, {57, 0, 58, false}, {0, 1, 1, false}, {57, 1, 58, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.counter) + (c.abstoppen ? " pressed" : ""));
    a().counter = c.counter;
    a().abstoppen = c.abstoppen;
    a().resumeAt(1266);
    m.tick();
    EXPECT_EQ(a().counter, c.counterAfter);
    EXPECT_EQ(entered(), (c.again ? std::vector<int>{1266, 1263} : std::vector<int>{1266}));
  }
  // Follows on from the last case of the table, which did not jump back: the next tick then runs
  // straight into the result. Keep an ending case last.
  m.tick();
  EXPECT_EQ(entered(), std::vector<int>{1267});
}

// The random value 0.5 becomes a roll of 50 in tmp, which lies between 30 and 59 and so gives
// index 5, r_6s. That lamp alone starts dark, to show that the result step lights it. It is lit in
// 1267 and in every second step from 1269 to 1277, six times in all.
TEST_F(BigDraw, TheResultRollsAndBlinksTheDrawnLampSixTimesLeavingItLit) {
  setLadderLamps(true);
  setLamps({"r_6s"}, false);
  a().tmp = 7;
  a().zufall = 3;
  m.random.queue(0.5);
  enterWith(1267, 1);
  soundEvents();
  m.tick();
  EXPECT_EQ(soundEvents(), (std::vector<std::string>{"stop", "treffer"}));
  EXPECT_EQ(a().tmp, 50);
  EXPECT_EQ(a().zufall, 5);
  EXPECT_EQ(litLamps(), allLadderLamps());
  const std::set<std::string> dark = without(allLadderLamps(), kDrawLamps);
  for (bool drawnLit : {false, true, false, true, false, true, false, true, false, true}) {
    m.tick();
    EXPECT_EQ(litLamps(), drawnLit ? with(dark, {"r_6s"}) : dark) << "step " << a().currentStep();
  }
  EXPECT_EQ(a().currentStep(), 1277);
  EXPECT_TRUE(soundEvents().empty());
}

TEST_F(BigDraw, EachOutcomeAtEveryBoundOfTheTableGoesToItsLadder) {
  struct Case {
    int roll, ultra;
    const char* lamp;
    int value, ultraAfter, target;
  };
  // Both ends of each range are tried: 29 is still r_5s and 30 already r_6s. Even indexes go left
  // (195 or 325), odd ones right (725 or 855). The values ending in 1 set ultra_sonderspiele and
  // go to 325 or 855; 40000 and 50000 go there only when it is already set, while 5000 goes to 195
  // either way. For 30001 the target alone tells the side.
  const Case cases[] = {
      {0, 0, "r_5s", 5000, 0, 195},       {29, 0, "r_5s", 5000, 0, 195},     {0, 1, "r_5s", 5000, 1, 195},
      {30, 0, "r_6s", 6000, 0, 725},      {59, 0, "r_6s", 6000, 0, 725},     {60, 0, "r_10s", 10000, 0, 195},
      {69, 0, "r_10s", 10000, 0, 195},    {70, 0, "r_12s", 12000, 0, 725},   {79, 0, "r_12s", 12000, 0, 725},
      {80, 0, "r_20s", 20000, 0, 195},    {83, 0, "r_20s", 20000, 0, 195},   {84, 0, "r_25s", 25000, 0, 725},
      {87, 0, "r_25s", 25000, 0, 725},    {88, 0, "r_40s", 40000, 0, 195},   {89, 1, "r_40s", 40000, 1, 325},
      {90, 0, "r_50s", 50000, 0, 725},    {91, 1, "r_50s", 50000, 1, 855},   {92, 0, "r_40m", 40001, 1, 325},
      {93, 1, "r_40m", 40001, 1, 325},    {94, 0, "r_50m", 50001, 1, 855},   {95, 0, "r_50m", 50001, 1, 855},
      {96, 0, "r_30m", 30001, 1, 325},    {97, 0, "r_30m", 30001, 1, 325},   {98, 0, "r_30m_R", 30001, 1, 855},
      {100, 0, "r_30m_R", 30001, 1, 855},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("roll " + std::to_string(c.roll) + (c.ultra ? " in ultra special games" : ""));
    freshMachine();
    setLadderLamps(false);
    a().ultra_sonderspiele = c.ultra;
    m.random.queue(c.roll / 100.0);
    enterWith(1267, 1);
    // Steps 1267 to 1277, one a tick; the next tick runs 1278, which jumps within that same tick,
    // so entered() holds both.
    m.ticks(11);
    EXPECT_EQ(litLamps(), std::set<std::string>{c.lamp});  // lit as the jump is made
    m.tick();
    ASSERT_GE(entered().size(), 2u);
    EXPECT_EQ(entered()[0], 1278);
    EXPECT_EQ(entered()[1], c.target);
    EXPECT_EQ(a().risiko_vorgabe, c.value);
    EXPECT_EQ(a().ultra_sonderspiele, c.ultraAfter);
  }
}

// The index is forced out of 0 to 11 just before the last blink step. Step 1278 then works the
// outcome out anew from the roll in tmp: 97 gives 30001 on the left, and 250, beyond the last
// bound of 98, gives 30001 on the right.
TEST_F(BigDraw, AnOutcomeThatNoRollGivesIsTakenAgainFromTheRollWithAWarning) {
  struct Case {
    int zufall;
    double tmp;
    int value, target;
  };
  const Case cases[] = {{12, 97, 30001, 325}, {-1, 0, 5000, 195}, {40, 250, 30001, 855}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zufall);
    freshMachine();
    setLadderLamps(false);
    a().zufall = c.zufall;
    a().tmp = c.tmp;
    enterWith(1277, 1);
    m.tick();
    EXPECT_TRUE(litLamps().empty());  // a blink step lights nothing for it
    // Read after the blink step, so that the one warning expected is that of 1278.
    const int warnings = a().warnings();
    m.tick();
    EXPECT_EQ(a().warnings(), warnings + 1);
    ASSERT_GE(entered().size(), 2u);
    EXPECT_EQ(entered()[1], c.target);
    EXPECT_EQ(a().risiko_vorgabe, c.value);
  }
}

}  // namespace
}  // namespace kwiba
