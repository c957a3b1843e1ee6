// The jackpot raises: the show on the side's display tick by tick, the level raised and saved, the
// order when both are due, a request that waits at level 3, and levels that only a load can bring.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ladders/ladder_fixture.hpp"
#include "base_game/panel.hpp"

namespace kwiba {
namespace {

using testing::contains;
using testing::played;

struct Side {
  const char* name;
  int State::*level;
  int State::*request;
  int State::*otherLevel;
  const char* field;  // the level's key in the store
  const char* display;
  const char* otherDisplay;
  int entry;
};
const Side kSides[] = {
    {"left", &State::jackpot_L, &State::jackpot_L_up, &State::jackpot_R, "jackpot_L", "jackpot_L", "jackpot_R", 1280},
    {"right", &State::jackpot_R, &State::jackpot_R_up, &State::jackpot_L, "jackpot_R", "jackpot_R", "jackpot_L", 1295},
};

class JackpotRaise : public testing::LadderTest {
 protected:
  // The one picture of the set that stands shown; -1 for none, -2 for more than one.
  int shown(const char* set) {
    int out = -1;
    for (int n = 0; n < 4; ++n)
      if (a().scene.setMemberShown(assets::setId(set), n)) out = out == -1 ? n : -2;
    return out;
  }
  void show(const char* set, int picture) { a().scene.showSet(assets::setId(set), picture); }
  // The next tick enters round_top_jackpot, as after steps 30 and 31.
  void atStep32() { a().resumeAt(steps::round_top_jackpot); }
};

TEST_F(JackpotRaise, FlashesTheNextLevelFiveTimesRaisesTheLevelAndGoesBackToRoundTop) {
  struct Case {
    int from;
    std::vector<int> pictures;  // the side's display at ticks 0 to 11
  };
  const Case cases[] = {
      {1, {1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 2, 2}},
      {2, {2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 3, 3}},
  };
  for (const Side& side : kSides)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(side.name) + " from level " + std::to_string(c.from));
      m.restart();
      SetUp();
      a().*side.level = c.from;
      a().*side.request = 1;
      a().*side.otherLevel = 1;
      show(side.display, c.from);  // as round_top drew it
      show(side.otherDisplay, 0);
      // What the raise must leave alone: the other side, the lamps and the enables.
      const int lamp = assets::lampId("r_10s");
      a().scene.setLamp(lamp, true);
      a().button_start = a().button_stop = a().button_risiko = a().button_teilen = 1;
      const State before = a();
      atStep32();
      for (int t = 0; t <= 11; ++t) {
        SCOPED_TRACE("tick " + std::to_string(t));
        m.tick();
        const std::vector<int> steps = t == 0 ? std::vector<int>{32, side.entry}
                                       : t == 11 ? std::vector<int>{side.entry + 11, 30}
                                                 : std::vector<int>{side.entry + t};
        EXPECT_EQ(entered(), steps);
        EXPECT_EQ(played(m), t == 0 ? std::vector<assets::Sound>{assets::Sound::jackpot_erhoehen} : std::vector<assets::Sound>{});
        EXPECT_EQ(a().*side.request, 0);
        EXPECT_EQ(a().*side.level, t < 10 ? c.from : c.from + 1);
        EXPECT_EQ(shown(side.display), c.pictures[static_cast<std::size_t>(t)]);
        // round_top redraws the other display from its level at tick 11.
        EXPECT_EQ(shown(side.otherDisplay), t < 11 ? 0 : 1);
      }
      EXPECT_TRUE(a().scene.lampLit(lamp));
      EXPECT_EQ(a().button_start + a().button_stop + a().button_risiko + a().button_teilen, 4);
      EXPECT_EQ(a().*side.otherLevel, before.*side.otherLevel);
      EXPECT_EQ(a().risiko_vorgabe, before.risiko_vorgabe);
      EXPECT_EQ(a().ultra_sonderspiele, before.ultra_sonderspiele);
      EXPECT_EQ(a().sonderspiele, before.sonderspiele);
      EXPECT_EQ(a().abstoppen, before.abstoppen);
      // The raised level is saved at the pass of step 33 that follows.
      ASSERT_TRUE(m.runUntil(33, 3));
      EXPECT_EQ(std::get<double>(*m.store.get(side.field)), c.from + 1);
    }
}

TEST_F(JackpotRaise, PressesDuringTheRaiseChangeNothingInIt) {
  // The raise reads no press: a Stop press with Stop enabled, at its first and at its last tick.
  for (int pressAt : {0, 10}) {
    SCOPED_TRACE(pressAt);
    m.restart();
    SetUp();
    a().jackpot_L_up = 1;
    a().button_stop = 1;
    a().abstoppen = 0;
    atStep32();
    for (int t = 0; t <= 11; ++t) {
      m.tick();
      if (t == pressAt) tkvClick_stop(a());
    }
    EXPECT_EQ(entered(), (std::vector<int>{1291, 30}));
    EXPECT_EQ(a().abstoppen, 1);
    EXPECT_EQ(a().jackpot_L, 2);
  }
}

TEST_F(JackpotRaise, Step32PicksTheRaiseByRequestsAndLevels) {
  struct Case {
    int requestL, levelL, requestR, levelR;
    std::vector<int> entered;
  };
  const Case cases[] = {
      {1, 1, 0, 1, {32, 1280}},
      {0, 1, 1, 2, {32, 1295}},
      {1, 1, 1, 1, {32, 1295}},  // both due: the right one first
      {1, 2, 1, 3, {32, 1280}},  // the right request waits at 3
      {1, 3, 1, 3, {32}},
      {1, 0, 0, 1, {32, 1280}},  // a loaded level below 1 passes the test
      {0, 0, 1, 7, {32}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.entered) + " for " + std::to_string(c.requestL) + std::to_string(c.levelL) +
                 std::to_string(c.requestR) + std::to_string(c.levelR));
    a().jackpot_L_up = c.requestL;
    a().jackpot_L = c.levelL;
    a().jackpot_R_up = c.requestR;
    a().jackpot_R = c.levelR;
    atStep32();
    m.tick();
    EXPECT_EQ(entered(), c.entered);
    EXPECT_EQ(played(m).size(), c.entered.size() - 1);
    a().resumeAt(steps::round_top_jackpot);  // ends the raise before the next case
  }
}

TEST_F(JackpotRaise, BothDueTheLeftFollowsRightAfterTheRight) {
  a().jackpot_L_up = 1;
  a().jackpot_R_up = 1;
  atStep32();
  m.tick();
  EXPECT_EQ(entered(), (std::vector<int>{32, 1295}));
  m.ticks(10);
  m.tick();
  EXPECT_EQ(entered(), (std::vector<int>{1306, 30}));
  EXPECT_EQ(a().jackpot_R, 2);
  EXPECT_EQ(a().jackpot_L_up, 1);
  m.tick();
  EXPECT_EQ(entered(), std::vector<int>{31});
  m.tick();
  EXPECT_EQ(entered(), (std::vector<int>{32, 1280}));
  ASSERT_TRUE(m.runUntil(30, 12));
  EXPECT_EQ(a().jackpot_L, 2);
  EXPECT_EQ(a().jackpot_L_up + a().jackpot_R_up, 0);
  EXPECT_EQ(played(m), (std::vector<assets::Sound>{assets::Sound::jackpot_erhoehen, assets::Sound::jackpot_erhoehen}));
}

TEST_F(JackpotRaise, ARequestAtLevelThreeStaysPendingUntilTheLevelIsBelowThree) {
  a().jackpot_L = 2;
  a().jackpot_L_up = 1;
  atStep32();
  ASSERT_TRUE(m.runUntil(30, 12));
  EXPECT_EQ(a().jackpot_L, 3);
  a().jackpot_L_up = 1;  // a further request
  show("jackpot_L", 3);
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(m.runUntil(32, 6));
    EXPECT_EQ(entered(), std::vector<int>{32});
    EXPECT_EQ(a().jackpot_L_up, 1);
    EXPECT_EQ(shown("jackpot_L"), 3);
  }
  EXPECT_EQ(played(m).size(), 1u);  // the first raise's sound only
  a().jackpot_L = 1;  // as a jackpot win or the menu reset leaves it
  ASSERT_TRUE(m.runUntil(32, 6));
  EXPECT_EQ(entered(), (std::vector<int>{32, 1280}));
  ASSERT_TRUE(m.runUntil(30, 12));
  EXPECT_EQ(a().jackpot_L, 2);
}

TEST_F(JackpotRaise, ALoadedLevelBelowOneRaisesWithoutShowingAndOneAtThreeOrMoreIsKeptWithAWarning) {
  struct Case {
    int level, after, warnings;
  };
  for (const Side& side : kSides)
    for (const Case& c : {Case{0, 1, 0}, Case{-3, -2, 0}, Case{3, 3, 1}, Case{7, 7, 1}}) {
      SCOPED_TRACE(std::string(side.name) + " at " + std::to_string(c.level));
      a().*side.level = c.level;
      a().*side.request = 1;
      show(side.display, 0);
      const int warnings = a().warnings();
      // Step 32 lets no level of 3 or more in: the raise is entered as if it had.
      a().resumeAt(side.entry);
      for (int t = 0; t < 11; ++t) {
        m.tick();
        EXPECT_EQ(shown(side.display), 0) << "tick " << t;
      }
      m.tick();
      EXPECT_EQ(entered(), (std::vector<int>{side.entry + 11, 30}));
      EXPECT_EQ(a().*side.level, c.after);
      EXPECT_EQ(a().*side.request, 0);
      EXPECT_EQ(a().warnings() - warnings, c.warnings);
      EXPECT_EQ(played(m), std::vector<assets::Sound>{assets::Sound::jackpot_erhoehen});
      a().*side.level = 1;
    }
}

}  // namespace
}  // namespace kwiba
