// The lower draws: the draw tables at every bound, the entry, each bar step with its poll, the result,
// each hit step, whole draws with and without presses up to the hand-over to the climb, the direct hits
// of play, and a hit given a value without a lamp.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ladders/ladder_fixture.hpp"
#include "base_game/panel.hpp"

namespace kwiba {
namespace {

using testing::contains;

// One of the three lower draws as data, so that every test runs the same checks on each. The tests
// start a draw at one of its step numbers with callerValue, tick the machine and compare the lit
// lamps with strings made from bar and blink.
struct Member {
  const char* name;
  // The result is entry + 18 and the hit begins one step later. On the sides the climb is hit + 6,
  // simply the next step after the blink (189 to 194, then 195); the middle's climb at 2045 lies
  // elsewhere and has to be jumped to.
  int entry, result, hit, climb;
  int callerValue;  // what win_evaluation leaves in risiko_vorgabe
  std::vector<std::string> bar;    // lowest first
  std::vector<std::string> blink;  // the lamps that the result and the hit blink darken
  std::vector<int> barShows;       // lit bar lamps, bar step by bar step, without a press
  const char* untouched;           // the ladder lamps that the draw never writes: lit when it begins, lit at its end
};

// Nine rungs, lowest first. The side's bar uses just the first five, while the result and the hit
// blink darken all nine.
const std::vector<std::string> kLeftRungs = {"r_30", "r_70", "r_150", "r_310", "r_2s", "r_5s", "r_10s", "r_20s", "r_40s"};
const std::vector<std::string> kRightRungs = {"r_40", "r_90", "r_180", "r_370", "r_3s", "r_6s", "r_12s", "r_25s", "r_50s"};
// The plate is the topmost of the six places, and the middle draw uses this one list for its bar
// and for its blink.
const std::vector<std::string> kMiddleBar = {"r_50_m", "r_100_m", "r_200_m", "r_400_m", "r_4s_m", "tafel_mitte_aussp"};
// Seventeen bar steps: three passes of five, then two steps of a fourth. The bar step in tick t is
// entry t - 1.
const std::vector<int> kSideBarShows = {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2};

// Copies its lamps out of the lists above. Objects of one file are set up in the order they are
// defined, so the lists have to stay ahead of the members.
const Member kLeft = {"left", 170, 188, 189, 195, 30, {kLeftRungs.begin(), kLeftRungs.begin() + 5}, kLeftRungs,
                      kSideBarShows, "tafel_mitte_aussp"};
const Member kRight = {"right", 700, 718, 719, 725, 40, {kRightRungs.begin(), kRightRungs.begin() + 5}, kRightRungs,
                       kSideBarShows, "tafel_mitte_aussp"};
// Also seventeen steps, as two passes of six and five steps of a third, so all three draws reach
// their result in tick 18.
const Member kMiddle = {"middle", 1057, 1075, 1076, 2045, 50, kMiddleBar, kMiddleBar,
                        {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5}, ""};

// Names parted by single blanks, the form in which litLadderLamps reports; no names give an empty
// string, which stands for all dark.
std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

// n must not exceed the size of the list. The largest number in barShows, 5 on the sides and 6 in
// the middle, is the length of that draw's bar.
std::vector<std::string> lowest(const std::vector<std::string>& lamps, int n) { return {lamps.begin(), lamps.begin() + n}; }

class LowerDraw : public testing::LadderTest {
 protected:
  // Gives each case a machine of its own, so that a climb reached in one case does not run on into
  // the next.
  void fresh() {
    m.restart();
    SetUp();
  }
  // The ladder lamps and the draw plate by name, in the order of litLadderLamps.
  std::vector<std::string> allLamps() {
    std::vector<std::string> out;
    auto add = [&](int lamp) {
      // A negative number marks a lamp that this ladder does not have.
      if (lamp >= 0) out.emplace_back(assets::lamps()[static_cast<std::size_t>(lamp)].name);
    };
    // The order matters: the expected strings are compared as text, so the names must come ladder
    // by ladder, zero lamp first, as litLadderLamps lists them.
    for (assets::Ladder l : assets::kLadders) {
      const auto& lamps = assets::ladderLamps(l);
      add(lamps.zero);
      for (int lamp : lamps.rungLamps()) add(lamp);
      for (int lamp : {lamps.top, lamps.thirty, lamps.hundred}) add(lamp);
    }
    return out;
  }
  // Tests light everything to catch what a step darkens, and darken everything to catch what it
  // lights.
  void setAll(bool lit) {
    for (const std::string& name : allLamps()) a().scene.setLamp(assets::lampId(name), lit);
  }
  // What litLadderLamps shows when every lamp is lit but these.
  std::string allBut(const std::vector<std::string>& dark) {
    // Goes through allLamps() and not through the names given, so the result keeps the listing
    // order however dark is sorted.
    std::vector<std::string> out;
    for (const std::string& name : allLamps())
      if (std::find(dark.begin(), dark.end(), name) == dark.end()) out.push_back(name);
    return joined(out);
  }
  // What litLadderLamps shows when these are lit besides the lamps the draw leaves alone.
  static std::string litWith(const Member& d, std::vector<std::string> lamps) {
    // The middle draw writes the plate itself and leaves no lamp alone, so nothing is added for
    // it. On the sides the plate goes last, where the listing has it.
    if (*d.untouched) lamps.emplace_back(d.untouched);
    return joined(lamps);
  }
  // Takes the events out of the record, so each call reports those since the one before. A
  // negative sound number stands for the stop of all sounds.
  std::vector<std::string> soundEvents() {
    std::vector<std::string> out;
    for (const auto& e : m.sounds.take())
      out.push_back(e.sound < 0 ? std::string("stop") : std::string(assets::soundName(static_cast<assets::Sound>(e.sound))));
    return out;
  }
};

TEST_F(LowerDraw, TheRollGivesItsValueAndLightsOnlyItsLampAmongTheBlinkLamps) {
  struct Roll {
    int roll, value;
    const char* lamp;
  };
  struct Case {
    const Member* d;
    std::vector<Roll> rolls;
  };
  // The bounds have to be exceeded: on the sides 70 still gives the lowest value and 71 the next,
  // and likewise at 80, 95 and 98. In the middle the first bound is 50, and the single roll 55
  // gives the plate with the value 1, while 54 and 56 on either side of it give 100.
  const Case cases[] = {
      {&kLeft,
       {{0, 30, "r_30"}, {70, 30, "r_30"}, {71, 70, "r_70"}, {80, 70, "r_70"}, {81, 150, "r_150"}, {95, 150, "r_150"},
        {96, 310, "r_310"}, {98, 310, "r_310"}, {99, 2000, "r_2s"}, {100, 2000, "r_2s"}}},
      {&kRight,
       {{0, 40, "r_40"}, {70, 40, "r_40"}, {71, 90, "r_90"}, {80, 90, "r_90"}, {81, 180, "r_180"}, {95, 180, "r_180"},
        {96, 370, "r_370"}, {98, 370, "r_370"}, {99, 3000, "r_3s"}, {100, 3000, "r_3s"}}},
      {&kMiddle,
       {{0, 50, "r_50_m"}, {50, 50, "r_50_m"}, {51, 100, "r_100_m"}, {54, 100, "r_100_m"}, {55, 1, "tafel_mitte_aussp"},
        {56, 100, "r_100_m"}, {80, 100, "r_100_m"}, {81, 200, "r_200_m"}, {95, 200, "r_200_m"}, {96, 400, "r_400_m"},
        {98, 400, "r_400_m"}, {99, 4000, "r_4s_m"}, {100, 4000, "r_4s_m"}}},
  };
  for (const Case& c : cases)
    for (const Roll& r : c.rolls) {
      SCOPED_TRACE(std::string(c.d->name) + " roll " + std::to_string(r.roll));
      // All lit at first, so the check at the end catches both a blink lamp left on and a lamp
      // outside the blink wrongly darkened.
      setAll(true);
      a().button_risiko = 1;
      a().button_stop = 1;
      // No roll gives -1, so the roll found afterwards must have been written by this tick.
      a().zufall = -1;
      a().abstoppen = 1;
      enterWith(c.d->result, c.d->callerValue);
      m.random.queue(r.roll / 100.0);
      soundEvents();
      m.tick();
      EXPECT_EQ(entered(), std::vector<int>{c.d->result});
      EXPECT_EQ(a().zufall, r.roll);
      EXPECT_EQ(a().risiko_vorgabe, r.value);
      EXPECT_EQ(a().button_risiko, 0);
      EXPECT_EQ(a().button_stop, 0);
      EXPECT_EQ(a().abstoppen, 1);  // a press stays on record after the result
      EXPECT_EQ(soundEvents(), std::vector<std::string>{"stop"});
      std::vector<std::string> dark = c.d->blink;
      // The drawn lamp is the one blink lamp that must stay lit, so it leaves the list of dark
      // ones.
      std::erase(dark, std::string(r.lamp));
      EXPECT_EQ(litLadderLamps(), allBut(dark));
    }
}

// Buttons off, a press on record and every lamp lit: the reverse of what the entry has to leave.
// It lights no bar lamp yet; the first one comes with the step after it.
TEST_F(LowerDraw, TheEntryEnablesRiskAndStopDropsAnEarlierPressAndDarkensTheLadders) {
  for (const Member* d : {&kLeft, &kRight, &kMiddle}) {
    SCOPED_TRACE(d->name);
    setAll(true);
    a().button_risiko = 0;
    a().button_stop = 0;
    a().abstoppen = 1;
    enterWith(d->entry, d->callerValue);
    soundEvents();
    m.tick();
    EXPECT_EQ(entered(), std::vector<int>{d->entry});
    EXPECT_EQ(soundEvents(), std::vector<std::string>{"aussp_unten"});
    EXPECT_EQ(a().button_risiko, 1);
    EXPECT_EQ(a().button_stop, 1);
    EXPECT_EQ(a().abstoppen, 0);
    EXPECT_EQ(a().risiko_vorgabe, d->callerValue);
    // On the sides the plate is still lit, since their draws never write it; in the middle
    // everything is dark.
    EXPECT_EQ(litLadderLamps(), litWith(*d, {}));
  }
}

// Each bar step is entered on its own, once without and once with a press on record, so the poll
// is checked step by step and not only through whole draws.
TEST_F(LowerDraw, EachBarStepLightsItsLowestLampsAndAllButTheLastJumpToTheResultOnAPress) {
  struct Row {
    const Member* d;
    std::vector<int> steps;
    int lit;
    int lastBarStep;
  };
  // The number lit is (step - entry - 1) modulo the bar's length, plus 1. Step 181 on the left is
  // 10 modulo 5, so one lamp; step 1069 in the middle is 11 modulo 6, so all six. The last bar
  // step, 187, 717 or 1074, takes no poll because the result is the next step anyway.
  const Row rows[] = {
      {&kLeft, {171, 176, 181, 186}, 1, 187}, {&kLeft, {172, 177, 182, 187}, 2, 187}, {&kLeft, {173, 178, 183}, 3, 187},
      {&kLeft, {174, 179, 184}, 4, 187},      {&kLeft, {175, 180, 185}, 5, 187},
      {&kRight, {701, 706, 711, 716}, 1, 717}, {&kRight, {702, 707, 712, 717}, 2, 717},
      {&kRight, {703, 708, 713}, 3, 717},      {&kRight, {704, 709, 714}, 4, 717}, {&kRight, {705, 710, 715}, 5, 717},
      {&kMiddle, {1058, 1064, 1070}, 1, 1074}, {&kMiddle, {1059, 1065, 1071}, 2, 1074},
      {&kMiddle, {1060, 1066, 1072}, 3, 1074}, {&kMiddle, {1061, 1067, 1073}, 4, 1074},
      {&kMiddle, {1062, 1068, 1074}, 5, 1074}, {&kMiddle, {1063, 1069}, 6, 1074},
  };
  for (const Row& row : rows)
    for (int step : row.steps)
      for (int press : {0, 1}) {
        SCOPED_TRACE(std::to_string(step) + (press ? " with a press" : ""));
        setAll(true);
        a().abstoppen = press;
        enterWith(step, row.d->callerValue);
        m.tick();
        const bool polls = step != row.lastBarStep;
        // A poll that finds a press jumps at once, so the bar step and the result are entered in
        // one tick.
        const std::vector<int> expected = press && polls ? std::vector<int>{step, row.d->result} : std::vector<int>{step};
        EXPECT_EQ(entered(), expected);
        if (press) continue;  // the result has written the lamps
        // The other ladder lamps, the upper rungs among them, are not written.
        EXPECT_EQ(litLadderLamps(), allBut({row.d->bar.begin() + row.lit, row.d->bar.end()}));
      }
}

TEST_F(LowerDraw, EachHitStepOpensLightsOrDarkensAndOnlyTheMiddleJumpsToItsClimb) {
  enum Start { allLit, allDark };
  struct Row {
    const Member* d;
    int step;
    Start start;
    int value;
    std::string lit;
    std::vector<std::string> sounds;
  };
  // Each row starts from the opposite of what its step does: lit lamps for a step that darkens,
  // dark ones for a step that lights. The opening of a side's hit darkens every ladder lamp and
  // spares only the plate, while the later dark steps clear no more than the draw's own blink
  // lamps.
  const Row rows[] = {
      {&kLeft, 189, allLit, 150, "tafel_mitte_aussp", {"aussp_unten_treffer"}},
      {&kLeft, 190, allDark, 150, "r_150", {}},
      {&kLeft, 191, allLit, 150, allBut(kLeftRungs), {}},
      {&kLeft, 192, allDark, 2000, "r_2s", {}},
      {&kLeft, 193, allLit, 2000, allBut(kLeftRungs), {}},
      {&kLeft, 194, allDark, 310, "r_310", {}},
      {&kRight, 719, allLit, 90, "tafel_mitte_aussp", {"aussp_unten_treffer"}},
      {&kRight, 720, allDark, 90, "r_90", {}},
      {&kRight, 721, allLit, 90, allBut(kRightRungs), {}},
      {&kRight, 722, allDark, 3000, "r_3s", {}},
      {&kRight, 723, allLit, 3000, allBut(kRightRungs), {}},
      {&kRight, 724, allDark, 370, "r_370", {}},
      {&kMiddle, 1076, allLit, 1, "", {"aussp_unten_treffer"}},
      {&kMiddle, 1077, allDark, 1, "tafel_mitte_aussp", {}},
      {&kMiddle, 1078, allLit, 1, allBut(kMiddleBar), {}},
      {&kMiddle, 1079, allDark, 4000, "r_4s_m", {}},
      {&kMiddle, 1080, allLit, 4000, allBut(kMiddleBar), {}},
      // The climb's first step runs in the same tick and darkens the ladder lamps; the plate stays lit.
      {&kMiddle, 1081, allDark, 1, "tafel_mitte_aussp", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.step);
    fresh();
    setAll(row.start == allLit);
    a().button_risiko = 1;
    a().button_stop = 1;
    enterWith(row.step, row.value);
    soundEvents();
    m.tick();
    // The middle's climb does not follow step 1081 by number, so that step jumps and 2045 runs in
    // the same tick. The sides' last hit steps, 194 and 724, just end, and the climb follows a
    // tick later.
    const bool jumps = row.step == 1081;
    EXPECT_EQ(entered().front(), row.step);
    EXPECT_EQ(contains(entered(), row.d->climb), jumps);
    if (!jumps) {
      EXPECT_EQ(entered().size(), 1u);
    }
    EXPECT_EQ(litLadderLamps(), row.lit);
    EXPECT_EQ(soundEvents(), row.sounds);
    EXPECT_EQ(a().risiko_vorgabe, row.value);
    // The buttons were switched on by the test itself: turning them off is the work of the result,
    // and the hit steps leave them alone.
    EXPECT_EQ(a().button_risiko, 1);
    EXPECT_EQ(a().button_stop, 1);
  }
}

// Tick t of the bar enters entry + t. A press made after tick p is polled in tick p + 1, up to
// tick 16, and brings the result there; otherwise the result comes in tick 18. The climb starts
// seven ticks after the result on the sides and six in the middle.
TEST_F(LowerDraw, AWholeDrawRunsItsBarToThePressOrTickSeventeenThenItsResultHitAndHandOver) {
  enum Press { none, leftBefore, stop, riskLeft, riskRight };
  struct Case {
    const char* name;
    const Member* d;
    Press press;
    int pressAfterTick;
    int roll, value;
    const char* lamp;
    int resultTick, handOverTick;
    int specialGames = 0;
  };
  // After tick 15 a press is still in time for the poll in 16; after tick 16 it is too late, since
  // tick 17 does not poll, and the result waits for 18. A press left from the spin changes nothing
  // because the entry clears it.
  const Case cases[] = {
      {"left, no press", &kLeft, none, 0, 85, 150, "r_150", 18, 25},
      {"left, a press left from the spin", &kLeft, leftBefore, 0, 85, 150, "r_150", 18, 25},
      {"left, Stop before the first poll", &kLeft, stop, 0, 72, 70, "r_70", 1, 8},
      {"left, Risk before the last poll", &kLeft, riskLeft, 15, 99, 2000, "r_2s", 16, 23},
      {"left, Stop after the last poll", &kLeft, stop, 16, 80, 70, "r_70", 18, 25},
      {"right, no press", &kRight, none, 0, 97, 370, "r_370", 18, 25},
      {"right, Risk before the first poll", &kRight, riskRight, 0, 100, 3000, "r_3s", 1, 8},
      {"right, Stop before the last poll", &kRight, stop, 15, 75, 90, "r_90", 16, 23},
      {"right, the left Risk after the last poll", &kRight, riskLeft, 16, 90, 180, "r_180", 18, 25},
      {"middle, no press", &kMiddle, none, 0, 55, 1, "tafel_mitte_aussp", 18, 24},
      {"middle with special games held", &kMiddle, none, 0, 55, 1, "tafel_mitte_aussp", 18, 24, 3},
      {"middle, Stop before the first poll", &kMiddle, stop, 0, 55, 1, "tafel_mitte_aussp", 1, 7},
      {"middle, Risk before the last poll", &kMiddle, riskRight, 15, 55, 1, "tafel_mitte_aussp", 16, 22},
      {"middle, Stop after the last poll", &kMiddle, stop, 16, 55, 1, "tafel_mitte_aussp", 18, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    const Member& d = *c.d;
    setAll(true);
    // The count of special games is held with kMoneyBias added, so no games is kMoneyBias itself
    // and not 0.
    a().sonderspiele = kMoneyBias + c.specialGames;
    a().blinken = "50";
    a().button_start = 1;
    a().button_teilen = 1;
    a().abstoppen = c.press == leftBefore ? 1 : 0;
    if (c.press == riskLeft || c.press == riskRight) m.random.queue(0.5);  // the risk draw of the press
    // Values are taken in the order queued. A Risk press draws one before the result does, so its
    // 0.5 has to stand ahead of the roll, or the press would use up the roll.
    m.random.queue(c.roll / 100.0);
    enterWith(d.entry, d.callerValue);
    soundEvents();
    for (int t = 0; t <= c.handOverTick; ++t) {
      SCOPED_TRACE("tick " + std::to_string(t));
      m.tick();
      const int hitStep = t - c.resultTick - 1;  // 0..5 in the hit blink
      if (t == 0) {
        EXPECT_EQ(entered(), std::vector<int>{d.entry});
      } else if (t < c.resultTick) {
        EXPECT_EQ(entered(), std::vector<int>{d.entry + t});
        EXPECT_EQ(litLadderLamps(), litWith(d, lowest(d.bar, d.barShows[static_cast<std::size_t>(t - 1)])));
      } else if (t == c.resultTick) {
        EXPECT_EQ(entered().back(), d.result);
        // Before tick 18 the result was reached by a jump, so the bar step that polled is entered
        // in the same tick; in tick 18 it stands alone.
        EXPECT_EQ(entered().size(), t < 18 ? 2u : 1u);
        EXPECT_EQ(litLadderLamps(), litWith(d, {c.lamp}));
      } else if (t < c.handOverTick || d.climb == 2045) {
        // For the middle this also covers the hand-over tick, whose first step is still the hit's
        // last, 1081, before the jump to 2045.
        EXPECT_EQ(entered().front(), d.hit + hitStep);
        // The opening and every second step dark, the value's lamp lit between.
        const std::vector<std::string> lit = hitStep % 2 == 1 ? std::vector<std::string>{c.lamp} : std::vector<std::string>{};
        EXPECT_EQ(litLadderLamps(), litWith(d, lit));
      }
      if (t == c.handOverTick) {
        EXPECT_TRUE(contains(entered(), d.climb));
        if (d.climb != 2045) {
          EXPECT_EQ(entered().front(), d.climb);
        }
      } else {
        EXPECT_FALSE(contains(entered(), d.climb));
      }
      // Risk and Stop are on from the entry's tick until the one before the result, bar step
      // without a poll included.
      const int enabled = t < c.resultTick ? 1 : 0;
      EXPECT_EQ(a().button_risiko, enabled);
      EXPECT_EQ(a().button_stop, enabled);
      // Pressed only after the tick's checks, so the next tick is the first that can poll it.
      if (t != c.pressAfterTick) continue;
      if (c.press == stop) tkvClick_stop(a());
      if (c.press == riskLeft) tkvClick_risiko_links(a());
      if (c.press == riskRight) tkvClick_risiko_rechts(a());
    }
    EXPECT_EQ(a().risiko_vorgabe, c.value);
    EXPECT_EQ(a().zufall, c.roll);
    // The whole sound record of the draw: the single stop is the result's, whether a press brought
    // it or not.
    EXPECT_EQ(soundEvents(), (std::vector<std::string>{"aussp_unten", "stop", "aussp_unten_treffer"}));
    // A press made during the draw stays on record, even one that came too late to shorten it;
    // only the one left from the spin is gone.
    EXPECT_EQ(a().abstoppen, c.press == none || c.press == leftBefore ? 0 : 1);
    EXPECT_EQ(a().blinken, "50");
    EXPECT_EQ(a().button_start, 1);
    EXPECT_EQ(a().button_teilen, 1);
  }
}

// Three equal values on the reels skip entry, bar and result: step 99 jumps to the hit in the same
// tick, and the blink lights the rung of the value that play has set.
TEST_F(LowerDraw, ADirectHitOfPlayBlinksItsRungWithoutBarOrRollAndClimbsInTickSix) {
  struct Case {
    const char* value;
    const Member* d;
    const char* lamp;
  };
  for (const Case& c : {Case{"70", &kLeft, "r_70"}, Case{"150", &kLeft, "r_150"}, Case{"310", &kLeft, "r_310"},
                        Case{"90", &kRight, "r_90"}, Case{"180", &kRight, "r_180"}, Case{"370", &kRight, "r_370"}}) {
    SCOPED_TRACE(c.value);
    fresh();
    a().start_automatik = 1;
    const Strip& middle = a().walze_2;
    // Looks for the stop that brings the value to place middleStop + 2 on the strip of 24,
    // wrapping at its end. The strip has to carry the value, or the search finds no end.
    int middleStop = 0;
    while (middle[static_cast<std::size_t>((middleStop + 2) % 24)] != c.value) ++middleStop;
    // The middle reel's stop is given last, after those of walze_1 and walze_3.
    queueStops(testing::stopShowing(a().walze_1, c.value), testing::stopShowing(a().walze_3, c.value), middleStop);
    ASSERT_TRUE(m.runUntil(98, 300));
    soundEvents();
    m.tick();
    ASSERT_EQ(entered(), (std::vector<int>{99, c.d->hit}));
    EXPECT_EQ(soundEvents(), std::vector<std::string>{"aussp_unten_treffer"});  // no sound is stopped
    const int value = std::stoi(c.value);
    // Indexed by the hit's step: index 0 is the opening, which ran in the tick before the loop.
    const std::vector<std::string> lit = {"", c.lamp, "", c.lamp, "", c.lamp};
    for (int t = 1; t <= 6; ++t) {
      SCOPED_TRACE("tick " + std::to_string(t));
      m.tick();
      EXPECT_EQ(entered(), std::vector<int>{t < 6 ? c.d->hit + t : c.d->climb});
      // In tick 6 the climb has taken over and the lamps are no longer the hit's.
      if (t < 6) {
        EXPECT_EQ(litLadderLamps(), lit[static_cast<std::size_t>(t)]);
      }
      EXPECT_EQ(a().risiko_vorgabe, value);
      // The sum is 0 only while all four buttons are off: nothing in a direct hit turns one on.
      EXPECT_EQ(a().button_risiko + a().button_stop + a().button_start + a().button_teilen, 0);
    }
    EXPECT_EQ(soundEvents(), std::vector<std::string>{});
    EXPECT_EQ(a().blinken, c.value);
  }
}

// Each value belongs to no lamp of the draw it is given to: 40 is a rung of the right ladder and
// 30 one of the left. The blink keeps its length all the same, so play goes on to the climb.
TEST_F(LowerDraw, AHitGivenAValueWithoutALampWarnsOnceLightsNothingAndHandsTheValueOn) {
  struct Case {
    const Member* d;
    int value;
    int handOverTick;
  };
  // Counted from the hit's opening as tick 0: the sides reach the climb in tick 6, the middle in
  // tick 5, where its last hit step jumps.
  for (const Case& c : {Case{&kLeft, 40, 6}, Case{&kRight, 40001, 6}, Case{&kMiddle, 30, 5}}) {
    SCOPED_TRACE(c.d->name);
    fresh();
    setAll(false);
    enterWith(c.d->hit, c.value);
    ::testing::internal::CaptureStderr();
    for (int t = 0; t < c.handOverTick; ++t) {
      m.tick();
      EXPECT_EQ(litLadderLamps(), "") << "tick " << t;
    }
    // The hand-over tick stands outside the loop because the climb may light lamps of its own, but
    // still inside the capture, so a warning there would be caught too.
    m.tick();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(contains(entered(), c.d->climb));
    EXPECT_EQ(a().risiko_vorgabe, c.value);
    const std::string phase = std::string("draw_lower_") + c.d->name + "_hit";
    // Compared as a whole, so a second warning from another lit step of the blink would make the
    // text longer and fail the test.
    EXPECT_EQ(err, "kwiba: " + phase + ": risiko_vorgabe " + std::to_string(c.value) +
                       " has no lamp in this blink; it lights none and hands the value on to the climb as it stands\n");
  }
}

}  // namespace
}  // namespace kwiba
