// The START draws: the roll at every bound, the melody and its START polls, the running light and its
// Risk and Stop polls, the result and its blink, the hand-over, and the lengths of the whole show.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "base_game/panel.hpp"
#include "start_draw_fixture.hpp"

namespace kwiba {
namespace {

using testing::allFive;
using testing::kLeftDraw;
using testing::kRightDraw;
using testing::kStartSides;
using testing::StartSide;

using StartDraw = testing::SideDrawTest;

constexpr int kRightOfLeft = 357;

int offsetOf(const StartSide& s) { return &s == &kRightDraw ? kRightOfLeft : 0; }

// The lamp names of `lit` without those of `gone`.
std::string without(const std::string& lit, const std::array<const char*, 5>& gone) {
  std::istringstream in(lit);
  std::string out, name;
  while (in >> name)
    if (std::find(gone.begin(), gone.end(), name) == gone.end()) out += (out.empty() ? "" : " ") + name;
  return out;
}

TEST_F(StartDraw, TheRollPicksTheRungAtEveryBoundAndTheLowestGoesOnOneHigher) {
  struct Case {
    int roll;
    int left, leftHanded, right, rightHanded;
  };
  const Case cases[] = {
      {0, 2000, 5000, 3000, 6000},        {30, 2000, 5000, 3000, 6000},       {31, 5000, 5000, 6000, 6000},
      {70, 5000, 5000, 6000, 6000},       {71, 10000, 10000, 12000, 12000},   {90, 10000, 10000, 12000, 12000},
      {91, 20000, 20000, 25000, 25000},   {98, 20000, 20000, 25000, 25000},   {99, 40000, 40000, 50000, 50000},
      {100, 40000, 40000, 50000, 50000},
  };
  for (const StartSide* s : kStartSides)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(s->name) + " roll " + std::to_string(c.roll));
      freshMachine();
      a().ultra_sonderspiele = 0;
      enterWith(s->result, 0);
      queueRoll(c.roll);
      m.tick();
      EXPECT_EQ(a().zufall, c.roll);
      EXPECT_EQ(a().risiko_vorgabe, s == &kLeftDraw ? c.left : c.right);
      m.ticks(11);
      m.tick();
      EXPECT_EQ(entered(), (std::vector<int>{s->end, s->climb}));
      EXPECT_EQ(a().risiko_vorgabe, s == &kLeftDraw ? c.leftHanded : c.rightHanded);
    }
}

TEST_F(StartDraw, TheMelodyStartClosesTheOfferEnablesOnlyStartAndDarkensAllButTheOtherZeroLamps) {
  for (const StartSide* s : kStartSides) {
    SCOPED_TRACE(s->name);
    freshMachine();
    lightAllLadderLamps();
    a().button_risiko = a().button_stop = a().button_teilen = 1;
    a().button_start = 0;
    a().abstoppen = 1;
    a().start_blinken = 1;
    a().start_blinken_einmal = 0;
    // On the START rung, where the START lamps clip would write the Start button.
    enterWith(s->entry, s->values[2]);
    sounds();
    m.tick();
    EXPECT_EQ(entered(), std::vector<int>{s->entry});
    EXPECT_EQ(sounds(), (std::vector<std::string>{"stop", "START_melodie"}));
    EXPECT_EQ(a().abstoppen, 0);
    EXPECT_EQ(buttons(), "start 1 stop 0 risk 0 share 0");
    EXPECT_EQ(a().start_blinken, 0);
    EXPECT_EQ(litLadderLamps(), std::string(s->otherZeroLamps) + " tafel_mitte_aussp");
  }
}

TEST_F(StartDraw, TheMelodyBlinksTheFiveRungsTogetherEveryThreeTicksAndHoldsThemDarkUntilTickEighty) {
  for (const StartSide* s : kStartSides) {
    SCOPED_TRACE(s->name);
    freshMachine();
    enterWith(s->entry, 1);
    m.tick();
    for (int t = 1; t <= 80; ++t) {
      m.tick();
      // Lit in ticks 1-3, dark in 4-6, ...: the 13th lit phase ends with tick 75.
      const bool lit = t <= 75 && (t - 1) / 3 % 2 == 0;
      EXPECT_EQ(litLadderLamps(), lit ? allFive(*s) : "") << "tick " << t;
    }
    EXPECT_EQ(entered(), std::vector<int>{s->chase});
  }
}

TEST_F(StartDraw, AStartPressSeenAtAnyBlinkStepEndsTheMelody) {
  struct Case {
    int pressAfter;  // the tick after which START is pressed
    int seenAt;      // the tick of the blink step that sees it
    int blinkStep;   // of the left draw
    bool lit;        // how that step left the five rungs
  };
  const Case cases[] = {
      {0, 1, 527, true},     // the first lit step
      {1, 4, 530, false},    // the first dark step
      {72, 73, 599, true},   // the last lit step
      {73, 76, 602, false},  // the last dark step, the last poll
  };
  for (const StartSide* s : kStartSides)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(s->name) + " seen at " + std::to_string(c.blinkStep));
      freshMachine();
      enterWith(s->entry, 1);
      m.ticks(c.pressAfter + 1);
      tkvClick_start(a());
      m.ticks(c.seenAt - c.pressAfter - 1);
      m.tick();
      EXPECT_EQ(entered(), (std::vector<int>{c.blinkStep + offsetOf(*s), s->skip}));
      // Until the running light's first lamp the rungs stay as the blink step left them.
      if (s->skip != s->chase) {
        EXPECT_EQ(litLadderLamps(), c.lit ? allFive(*s) : "");
        m.tick();
        EXPECT_EQ(entered(), std::vector<int>{s->chase});
      }
      EXPECT_EQ(litLadderLamps(), c.lit ? allFive(*s) : "");
      EXPECT_EQ(buttons(), "start 0 stop 1 risk 1 share 0");
      m.tick();
      EXPECT_EQ(entered(), std::vector<int>{s->chase + 1});
      EXPECT_EQ(litLadderLamps(), s->lamps[2]);
    }
}

TEST_F(StartDraw, AStartPressAfterTheLastPollOfTheMelodyChangesNothing) {
  for (const StartSide* s : kStartSides)
    for (int pressAfter : {76, 79}) {
      SCOPED_TRACE(std::string(s->name) + " after tick " + std::to_string(pressAfter));
      freshMachine();
      enterWith(s->entry, 1);
      m.ticks(pressAfter + 1);
      tkvClick_start(a());
      m.ticks(80 - pressAfter - 1);
      m.tick();
      EXPECT_EQ(entered(), std::vector<int>{s->chase});
      m.tick();
      EXPECT_EQ(entered(), std::vector<int>{s->chase + 1});
    }
}

TEST_F(StartDraw, TheRunningLightStartEnablesRiskAndStopAndWritesNoLamp) {
  for (const StartSide* s : kStartSides) {
    SCOPED_TRACE(s->name);
    freshMachine();
    lightAllLadderLamps();
    const std::string lamps = litLadderLamps();
    a().counter = 5;
    a().abstoppen = 1;
    a().button_start = a().button_teilen = 1;
    a().button_risiko = a().button_stop = 0;
    enterWith(s->chase, 1);
    sounds();
    m.tick();
    EXPECT_EQ(sounds(), (std::vector<std::string>{"stop", "START_ausspielung x3"}));
    EXPECT_EQ(a().counter, 0);
    EXPECT_EQ(a().abstoppen, 0);
    EXPECT_EQ(buttons(), "start 0 stop 1 risk 1 share 0");
    EXPECT_EQ(litLadderLamps(), lamps);
  }
}

TEST_F(StartDraw, TheRunningLightMakesThreePassesOfSixtyFourStepsAndEndsOnItsLastLamp) {
  // By the index of the rung among the five: the START rung, the lowest, the eighth, the sixth, the top.
  const int order[] = {2, 0, 3, 1, 4};
  for (const StartSide* s : kStartSides) {
    SCOPED_TRACE(s->name);
    freshMachine();
    enterWith(s->chase, 1);
    m.tick();
    for (int t = 1; t <= 193; ++t) {
      m.tick();
      // The last pass end does not jump back: its last lamp stays lit.
      const int inPass = t == 193 ? 63 : (t - 1) % 64;
      EXPECT_EQ(litLadderLamps(), s->lamps[order[inPass % 5]]) << "tick " << t;
      if (t == 65 || t == 129) {
        EXPECT_EQ(entered(), (std::vector<int>{s->chase + 65, s->chase + 1}));
        EXPECT_EQ(a().counter, t == 65 ? 1 : 2);
      }
    }
    EXPECT_EQ(entered(), std::vector<int>{s->chase + 65});
    EXPECT_EQ(a().counter, 3);
    m.tick();
    EXPECT_EQ(entered(), std::vector<int>{s->result});
    EXPECT_EQ(litLadderLamps(), "");
  }
}

TEST_F(StartDraw, ARiskOrStopPressEndsTheRunningLightAtItsNextStep) {
  struct Case {
    const char* press;
    void (*handler)(Automat&);
    int pressAfter;   // ticks counted from the running light's start
    int resultTick;
    int passes;       // completed when the result comes
  };
  const Case cases[] = {
      {"stop at the first poll", tkvClick_stop, 0, 1, 0},
      {"left risk at the first poll", tkvClick_risiko_links, 0, 1, 0},
      {"right risk at a pass's first step", tkvClick_risiko_rechts, 64, 65, 1},
      {"stop at the last poll", tkvClick_stop, 191, 192, 2},
      {"stop after the last poll", tkvClick_stop, 192, 194, 3},
      {"start, which is off", tkvClick_start, 0, 194, 3},
  };
  for (const StartSide* s : kStartSides)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(s->name) + ": " + c.press);
      freshMachine();
      a().startautomatik = 1;
      enterWith(s->chase, 1);
      m.ticks(c.pressAfter + 1);
      c.handler(a());
      queueRoll(80);
      for (int t = c.pressAfter + 1; t < c.resultTick; ++t) {
        m.tick();
        EXPECT_FALSE(testing::contains(entered(), s->result)) << "tick " << t;
      }
      m.tick();
      EXPECT_EQ(entered().back(), s->result);
      // The lamp that the polling step lit is darkened in the same tick.
      EXPECT_EQ(litLadderLamps(), "");
      EXPECT_EQ(a().counter, c.passes);
      EXPECT_EQ(a().risiko_vorgabe, s->values[2]);
      EXPECT_EQ(a().startautomatik, c.handler == tkvClick_start ? 2 : 1);
    }
}

TEST_F(StartDraw, TheResultDisablesRiskAndStopAndDarkensTheFiveRungs) {
  for (const StartSide* s : kStartSides) {
    SCOPED_TRACE(s->name);
    freshMachine();
    lightAllLadderLamps();
    const std::string lamps = litLadderLamps();
    a().button_risiko = a().button_stop = 1;
    a().zufall = -1;
    enterWith(s->result, 0);
    sounds();
    queueRoll(95);
    m.tick();
    EXPECT_EQ(sounds(), std::vector<std::string>{"stop"});
    EXPECT_EQ(buttons(), "start 0 stop 0 risk 0 share 0");
    EXPECT_EQ(a().zufall, 95);
    EXPECT_EQ(a().risiko_vorgabe, s->values[3]);
    EXPECT_EQ(litLadderLamps(), without(lamps, s->lamps));
  }
}

TEST_F(StartDraw, TheDrawnRungBlinksSixTimesAndTheLowestAlternatesWithTheRungItIsRaisedTo) {
  struct Case {
    const StartSide* side;
    int value;
    const char *lit, *dark;
  };
  const Case cases[] = {
      {&kLeftDraw, 2000, "r_2s", "r_5s"},  {&kLeftDraw, 10000, "r_10s", ""},  {&kLeftDraw, 40000, "r_40s", ""},
      {&kRightDraw, 3000, "r_3s", "r_6s"}, {&kRightDraw, 25000, "r_25s", ""},
  };
  for (const Case& c : cases) {
    const StartSide& s = *c.side;
    SCOPED_TRACE(std::string(s.name) + " " + std::to_string(c.value));
    freshMachine();
    // Each step's writes show: the other four lit, the drawn rung dark.
    for (const char* lamp : s.lamps) a().scene.setLamp(assets::lampId(lamp), lamp != std::string(c.lit));
    enterWith(s.result + 1, c.value);
    sounds();
    for (int t = 0; t <= 10; ++t) {
      m.tick();
      EXPECT_EQ(litLadderLamps(), t % 2 == 0 ? c.lit : c.dark) << "tick " << t;
      EXPECT_EQ(sounds(), t == 0 ? std::vector<std::string>{"treffer"} : std::vector<std::string>{}) << "tick " << t;
    }
    m.tick();
    EXPECT_EQ(entered(), (std::vector<int>{s.end, s.climb}));
  }
}

TEST_F(StartDraw, TheEndRaisesTheLowestRungAndTakesTheTopOnlyInUltraSpecialGames) {
  struct Case {
    const StartSide* side;
    int value, ultra;
    int handed, step;
  };
  const Case cases[] = {
      {&kLeftDraw, 2000, 0, 5000, 195},      {&kLeftDraw, 2000, 1, 5000, 195},
      {&kLeftDraw, 5000, 1, 5000, 195},      {&kLeftDraw, 10000, 1, 10000, 195},
      {&kLeftDraw, 20000, 1, 20000, 195},    {&kLeftDraw, 40000, 0, 40000, 195},
      {&kLeftDraw, 40000, 1, 40000, 325},    {&kRightDraw, 3000, 0, 6000, 725},
      {&kRightDraw, 6000, 1, 6000, 725},     {&kRightDraw, 12000, 1, 12000, 725},
      {&kRightDraw, 25000, 1, 25000, 725},   {&kRightDraw, 50000, 0, 50000, 725},
      {&kRightDraw, 50000, 1, 50000, 855},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.side->name) + " " + std::to_string(c.value) + " ultra " + std::to_string(c.ultra));
    freshMachine();
    a().ultra_sonderspiele = c.ultra;
    enterWith(c.side->end, c.value);
    m.tick();
    EXPECT_EQ(entered(), (std::vector<int>{c.side->end, c.step}));
    EXPECT_EQ(a().risiko_vorgabe, c.handed);
    EXPECT_EQ(a().ultra_sonderspiele, c.ultra);
  }
}

TEST_F(StartDraw, AValueThatNoRollGivesGoesToTheClimbAsItStandsWithOneWarning) {
  enterWith(684, 1);
  const int warnings = a().warnings();
  ::testing::internal::CaptureStderr();
  m.tick();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "kwiba: draw_start_left_end: risiko_vorgabe 1 is no special-games rung of the left ladder; it goes to "
            "the climb as it stands\n");
  EXPECT_EQ(a().warnings(), warnings + 1);
  EXPECT_EQ(entered(), (std::vector<int>{684, 195}));
  EXPECT_EQ(a().risiko_vorgabe, 1);
}

TEST_F(StartDraw, WithoutAPressTheDrawHandsOverInTick286AndLeavesTheGameAsItWas) {
  struct Mark {
    int tick;
    std::vector<int> leftSteps;  // the right draw's are 357 higher, but for the climb it hands to
  };
  const Mark marks[] = {
      {0, {526}},        {1, {527}},   {76, {602}},       {79, {605}},       {80, {606}},
      {81, {607}},       {144, {670}}, {145, {671, 607}}, {209, {671, 607}}, {273, {671}},
      {274, {672}},      {275, {673}}, {285, {683}},
  };
  for (const StartSide* s : kStartSides) {
    SCOPED_TRACE(s->name);
    freshMachine();
    // A request from before the draw, on the START rung with the offer still open: nothing of it acts.
    a().abstoppen = 1;
    a().start_blinken = 1;
    a().start_blinken_einmal = 0;
    a().ultra_sonderspiele = 0;
    a().blinken = "krone";
    a().win_4_euro = 1;
    a().jackpot_L_up = a().jackpot_R_up = 1;
    a().risiko_vorgabe2 = 30;
    enterWith(s->entry, s->values[2]);
    queueRoll(50);
    std::size_t next = 0;
    for (int t = 0; t <= 286; ++t) {
      m.tick();
      if (next < std::size(marks) && marks[next].tick == t) {
        std::vector<int> expected = marks[next].leftSteps;
        for (int& step : expected) step += offsetOf(*s);
        EXPECT_EQ(entered(), expected) << "tick " << t;
        ++next;
      }
      const char* enables = t < 80 ? "start 1 stop 0 risk 0 share 0"
                            : t < 274 ? "start 0 stop 1 risk 1 share 0"
                                      : "start 0 stop 0 risk 0 share 0";
      EXPECT_EQ(buttons(), enables) << "tick " << t;
    }
    EXPECT_EQ(entered(), (std::vector<int>{s->end, s->climb}));
    EXPECT_EQ(a().risiko_vorgabe, s->values[1]);
    EXPECT_EQ(a().zufall, 50);
    EXPECT_EQ(a().counter, 3);
    EXPECT_EQ(a().start_blinken, 0);
    EXPECT_EQ(a().start_blinken_einmal + a().ultra_sonderspiele, 0);
    EXPECT_EQ(a().blinken, "krone");
    EXPECT_EQ(a().win_4_euro + a().jackpot_L_up + a().jackpot_R_up, 3);
    EXPECT_EQ(a().risiko_vorgabe2, 30);
  }
}

TEST_F(StartDraw, TheShortestDrawsHandOverInTick15OnTheLeftAndInTick14OnTheRight) {
  struct Case {
    const StartSide* side;
    std::vector<std::vector<int>> ticks;  // the steps entered, tick by tick from tick 1
  };
  const Case cases[] = {
      {&kLeftDraw, {{527, 605}, {606}, {607, 672}, {673}, {674}, {675}, {676}, {677}, {678}, {679}, {680}, {681},
                    {682}, {683}, {684, 195}}},
      {&kRightDraw, {{884, 963}, {964, 1029}, {1030}, {1031}, {1032}, {1033}, {1034}, {1035}, {1036}, {1037},
                     {1038}, {1039}, {1040}, {1041, 725}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side->name);
    freshMachine();
    enterWith(c.side->entry, 1);
    m.tick();
    tkvClick_start(a());
    for (std::size_t i = 0; i < c.ticks.size(); ++i) {
      m.tick();
      EXPECT_EQ(entered(), c.ticks[i]) << "tick " << i + 1;
      // A Stop press just after the running light's start.
      if (testing::contains(entered(), c.side->chase)) tkvClick_stop(a());
    }
  }
}

TEST_F(StartDraw, OpenedAtTheStartOfferTheDrawRunsInUltraSpecialGamesAndTakesItsTopRungAtOnce) {
  for (const StartSide* s : kStartSides) {
    SCOPED_TRACE(s->name);
    freshMachine();
    a().ultra_sonderspiele = 0;
    a().start_blinken_einmal = 0;
    a().risiko_automatik_links = a().risiko_automatik_rechts = 0;
    enterWith(s->climb, s->values[2]);
    // Start is pressed once the START lamps clip has enabled it on the offer rung.
    bool opened = false;
    for (int t = 0; t < 300 && !opened; ++t) {
      m.tick();
      opened = testing::contains(entered(), s->entry);
      if (!opened && a().button_start == 1) tkvClick_start(a());
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(a().ultra_sonderspiele + a().start_blinken_einmal, 2);
    // Its own zero lamp, lit in the zero half, is darkened with the rest.
    EXPECT_EQ(litLadderLamps(), "");
    queueRoll(99);
    m.tick();  // the START press that opened the draw does not cut the melody
    EXPECT_EQ(entered(), std::vector<int>{s->entry + 1});
    const auto exit = runToAny({s->end}, 300);
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->tick + 2, 286);
    EXPECT_EQ(entered(), (std::vector<int>{s->end, s->take}));
    EXPECT_EQ(a().risiko_vorgabe, s->values[4]);
  }
}

}  // namespace
}  // namespace kwiba
