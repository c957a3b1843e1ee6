// The crown wins: the hundred special games put at stake, every ladder lamp dark, the side's 100-games
// lamp blinking in its own phase of each pass while the award loop counts, and the crown show entered
// 132 ticks after the evaluation, from the reels on through round_top.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ladders/ladder_fixture.hpp"
#include "base_game/panel.hpp"
#include "ladders/lamp_groups.hpp"

namespace kwiba {
namespace {

using testing::contains;
using testing::played;

struct Side {
  const char* name;
  int entry;
  const char* lamp;  // its 100-games lamp
  // The lamp over one pass of the award loop, from the pass's first tick: 'L' lit, '.' dark.
  const char* pass;
  int middleStop;  // the middle reel's stop that gives its middle symbol
};

// The left win has a crown_s in the middle (strip index 2), the right one a fifth crown (index 14).
const Side kSides[] = {
    {"left", 2015, "r_100m_L", "LL...", 0},
    {"right", 2030, "r_100_R", "..LLL", 12},
};

// Both side reels show a crown on both win rows at stop 22.
constexpr int kCrownsStop = 22;
constexpr int kExitOffset = 7;
constexpr int kAwardOffset = 6;
constexpr int kShowTick = 132;

class CrownWin : public testing::LadderTest {
 protected:
  void freshMachine() {
    m.restart();
    SetUp();
  }
  void lightAllLadderLamps() {
    for (int lamp : ladders::lampGroup(ladders::LampGroup::ladder_lamps_dark)) a().scene.setLamp(lamp, true);
    a().scene.setLamp(assets::lampId("tafel_mitte_aussp"), true);
  }
};

TEST_F(CrownWin, TheEntryPutsAHundredSpecialGamesAtStakeAndDarkensEveryLadderLamp) {
  for (const Side& s : kSides) {
    SCOPED_TRACE(s.name);
    lightAllLadderLamps();
    a().sonderspiele = kMoneyBias + 7;
    a().ultra_sonderspiele = 0;
    enterWith(s.entry, 2);
    played(m);
    m.tick();
    EXPECT_EQ(entered(), std::vector<int>{s.entry});
    EXPECT_EQ(a().risiko_vorgabe, 100000);
    // The draw plate is no ladder lamp.
    EXPECT_EQ(litLadderLamps(), "tafel_mitte_aussp");
    EXPECT_TRUE(played(m).empty());
    EXPECT_EQ(a().sonderspieleValue(), 7);
    EXPECT_EQ(a().ultra_sonderspiele, 0);
  }
}

TEST_F(CrownWin, TheSidesLampBlinksInItsPhaseWhileTheHundredGamesCountIn) {
  for (const Side& s : kSides) {
    SCOPED_TRACE(s.name);
    freshMachine();
    a().blinken = "krone";
    enterWith(s.entry, 2);
    m.tick();
    played(m);
    std::vector<int> visits, counted;
    for (int t = 1; t < kShowTick; ++t) {
      SCOPED_TRACE("tick " + std::to_string(t));
      m.tick();
      // The first tick holds at the award loop's first step; the passes follow from the second.
      const bool litNow = t >= 2 && s.pass[(t - 2) % 5] == 'L';
      EXPECT_EQ(litLadderLamps(), litNow ? s.lamp : "");
      if (contains(entered(), s.entry + kAwardOffset)) visits.push_back(t);
      for (assets::Sound sound : played(m)) {
        EXPECT_EQ(sound, assets::Sound::snd_sonderspiele);
        counted.push_back(t);
      }
    }
    std::vector<int> everyFifthFromSix;
    for (int t = 6; t <= 131; t += 5) everyFifthFromSix.push_back(t);
    EXPECT_EQ(visits, everyFifthFromSix);
    // The 26th visit finds nothing left to count.
    everyFifthFromSix.pop_back();
    EXPECT_EQ(counted, everyFifthFromSix);
    m.tick();
    EXPECT_EQ(entered(), (std::vector<int>{s.entry + kExitOffset, steps::crown_show}));
    EXPECT_EQ(a().sonderspieleValue(), 100);
    EXPECT_EQ(a().ultra_sonderspiele, 1);
    EXPECT_EQ(a().risiko_vorgabe, 0);
    EXPECT_EQ(a().blinken, "krone");
  }
}

TEST_F(CrownWin, NoPressActsOnIt) {
  for (const Side& s : kSides) {
    SCOPED_TRACE(s.name);
    freshMachine();
    enterWith(s.entry, 2);
    m.tick();
    for (int t = 1; t < kShowTick; ++t) {
      for (auto press : {tkvClick_start, tkvClick_stop, tkvClick_risiko_links, tkvClick_risiko_rechts, tkvClick_teilen})
        press(a());
      ASSERT_FALSE(tickEnters(steps::crown_show)) << "tick " << t;
    }
    EXPECT_EQ(a().abstoppen + a().stop_taste + a().risiko_teilen + a().risiko_manuell, 0);
    EXPECT_EQ(a().button_start + a().button_stop + a().button_risiko + a().button_teilen, 0);
    EXPECT_EQ(a().sonderspieleValue(), 100);
    EXPECT_TRUE(tickEnters(steps::crown_show));
  }
}

TEST_F(CrownWin, FromTheReelsToTheShowAndOnThroughRoundTop) {
  struct Case {
    const Side& side;
    int held;  // special games held when the game starts
  };
  const Case cases[] = {{kSides[0], 0}, {kSides[1], 0}, {kSides[0], 7}, {kSides[1], 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.side.name) + " with " + std::to_string(c.held) + " special games held");
    freshMachine();
    a().sonderspiele = kMoneyBias + c.held;
    queueStops(kCrownsStop, kCrownsStop, c.side.middleStop);
    a().start_automatik = 1;
    ASSERT_TRUE(m.runUntil(steps::win_evaluation, 300));
    EXPECT_EQ(entered(), (std::vector<int>{steps::win_evaluation, c.side.entry}));
    EXPECT_EQ(a().blinken, "krone");
    EXPECT_EQ(a().win_4_euro, c.held > 0 ? 1 : 0);
    EXPECT_EQ(ticksUntil(steps::crown_show, 1000), kShowTick);
    EXPECT_EQ(a().sonderspieleValue(), c.held + 100);
    ASSERT_TRUE(m.runUntil(steps::round_top, 1000));
    // The game just played with special games held is counted off, and the 4.00 special-game win follows.
    EXPECT_EQ(a().sonderspieleValue(), c.held > 0 ? c.held + 99 : 100);
    m.tick();
    EXPECT_EQ(entered(), c.held > 0 ? (std::vector<int>{steps::round_top_win_4_euro, steps::win_4_euro_pay})
                                    : std::vector<int>{steps::round_top_win_4_euro});
    EXPECT_EQ(a().ultra_sonderspiele, 1);
  }
}

}  // namespace
}  // namespace kwiba
