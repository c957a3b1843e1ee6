// The jackpot wins on both sides: the entry, the run light and the display tick by tick, the award by
// level with the tick the crown show begins, presses that change nothing, the win from a game, and a
// raise that waited at level 3.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "../ladders/ladder_visit.hpp"
#include "base_game/panel.hpp"

namespace kwiba {
namespace {

using testing::contains;

constexpr int kCrownShow = 1373;

struct Side {
  const char* name;
  int entry;
  int State::*level;
  int State::*otherLevel;
  const char* display;
  const char* otherDisplay;
  std::array<const char*, 10> runLamps;  // the top lamp, then the rungs from 9 down to 1
  int crownShowAfterLastVisit;
  std::vector<int> crownShowTick;  // the steps entered in the tick the crown show begins
};
const Side kSides[] = {
    {"left", 1310, &State::jackpot_L, &State::jackpot_R, "jackpot_L", "jackpot_R",
     {"r_40m", "r_40s", "r_20s", "r_10s", "r_5s", "r_2s", "r_310", "r_150", "r_70", "r_30"}, 2, {1373}},
    {"right", 1952, &State::jackpot_R, &State::jackpot_L, "jackpot_R", "jackpot_L",
     {"r_50m", "r_50s", "r_25s", "r_12s", "r_6s", "r_3s", "r_370", "r_180", "r_90", "r_40"}, 1, {2014, 1373}},
};

// Step j of a sweep (1 to 12): the run lamps lit, by index; steps 13 to 18 write no lamp.
const std::vector<std::vector<int>> kLitAtSweepStep = {{0}, {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5},
                                                       {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9}, {}};
// Step j of a sweep (1 to 18): the display shows picture 0 (true) or the level's picture.
bool displaysZero(int j) { return j >= 11 && j % 2 == 1; }

class JackpotWin : public testing::LadderVisit {
 protected:
  // The one picture of the set that stands shown; -1 for none, -2 for more than one.
  int shown(const char* set) {
    int out = -1;
    for (int n = 0; n < 4; ++n)
      if (a().scene.setMemberShown(assets::setId(set), n)) out = out == -1 ? n : -2;
    return out;
  }
  // The machine as win_evaluation hands it over, the levels drawn as round_top drew them.
  void handOver(const Side& side, int level, int otherLevel) {
    freshMachine();
    a().*side.level = level;
    a().*side.otherLevel = otherLevel;
    a().scene.showSet(assets::setId(side.display), level >= 1 && level <= 3 ? level : 0);
    a().scene.showSet(assets::setId(side.otherDisplay), otherLevel);
    a().blinken = "krone";
    a().risikoleiter = 9;
    a().sonderspiele_blinken = 0;
    a().start_blinken = 0;
    enterWith(side.entry, 2);
  }
  // The ladder lamps lit, as litLadderLamps names them, for run lamps lit by index.
  std::string runLampsLit(const Side& side, std::vector<int> lit) {
    // litLadderLamps lists the rungs bottom up, then the top lamp: the highest index first.
    std::sort(lit.rbegin(), lit.rend());
    std::string out;
    for (int i : lit) out += std::string(side.runLamps[static_cast<std::size_t>(i)]) + " ";
    return out + "tafel_mitte_aussp";
  }
  void setLamp(const char* name, bool lit) { a().scene.setLamp(assets::lampId(name), lit); }
};

TEST_F(JackpotWin, TheLightRunsDownTheSideLadderThreeTimesWhileTheDisplayFlashesTheLevel) {
  for (const Side& side : kSides)
    for (int level : {1, 2, 3}) {
      SCOPED_TRACE(std::string(side.name) + " at level " + std::to_string(level));
      handOver(side, level, 2);
      lightAllLadderLamps();
      soundEvents();
      m.tick();
      EXPECT_EQ(entered(), std::vector<int>{side.entry});
      EXPECT_EQ(soundEvents(), std::vector<std::string>{"jackpot_win_101010"});
      // The draw plate is no ladder lamp: it stays as it was.
      EXPECT_EQ(litLadderLamps(), "tafel_mitte_aussp");
      for (int t = 1; t <= 54; ++t) {
        SCOPED_TRACE("tick " + std::to_string(t));
        m.tick();
        const int j = (t - 1) % 18 + 1;
        EXPECT_EQ(entered(), std::vector<int>{side.entry + t});
        EXPECT_EQ(litLadderLamps(), runLampsLit(side, j <= 12 ? kLitAtSweepStep[static_cast<std::size_t>(j - 1)] : std::vector<int>{}));
        EXPECT_EQ(shown(side.display), displaysZero(j) ? 0 : level);
        EXPECT_EQ(shown(side.otherDisplay), 2);
        EXPECT_EQ(a().*side.level, level);
      }
      EXPECT_EQ(soundEvents(), std::vector<std::string>{});
      EXPECT_EQ(a().risiko_vorgabe, 2);
      EXPECT_EQ(a().ultra_sonderspiele, 0);
    }
}

TEST_F(JackpotWin, TheDisplayStepsOfASweepWriteNoLamp) {
  for (const Side& side : kSides) {
    SCOPED_TRACE(side.name);
    handOver(side, 1, 1);
    m.ticks(13);  // to step 12 of sweep 1: the ladder dark
    // Lit by hand: a run lamp and a lamp the light never drives.
    setLamp(side.runLamps[4], true);
    setLamp("r_00_m", true);
    for (int t = 13; t <= 18; ++t) {
      m.tick();
      EXPECT_TRUE(a().scene.lampLit(assets::lampId(side.runLamps[4]))) << "tick " << t;
    }
    m.tick();  // step 1 of sweep 2
    EXPECT_EQ(litLadderLamps(), std::string(side.runLamps[0]) + " r_00_m");
    m.ticks(36);
    EXPECT_EQ(entered(), std::vector<int>{side.entry + 55});
    EXPECT_EQ(litLadderLamps(), "r_00_m");
  }
}

TEST_F(JackpotWin, TheLevelIsAwardedAsUltraSpecialGamesAndSetBackToOneBeforeTheCrownShow) {
  struct Case {
    int level, code, games, left, lastVisit;
  };
  const Case cases[] = {
      {1, 40001, 40, 1, 111}, {2, 50001, 50, 0, 126}, {3, 100001, 100, 1, 186},
      // A level that only a load can bring awards nothing.
      {0, 2, 0, 2, 61},       {7, 2, 0, 2, 61},       {-1, 2, 0, 2, 61},
  };
  constexpr int kHeld = 3;
  for (const Side& side : kSides)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(side.name) + " at level " + std::to_string(c.level));
      handOver(side, c.level, 3);
      a().sonderspiele = kMoneyBias + kHeld;
      a().win_4_euro = 1;
      a().jackpot_L_up = 1;
      a().jackpot_R_up = 0;
      const int picture = c.level >= 1 && c.level <= 3 ? c.level : 0;
      const int crownShowAt = c.lastVisit + side.crownShowAfterLastVisit;
      soundEvents();
      std::vector<std::string> sounds;
      int t = 0;
      for (; t < 300; ++t) {
        SCOPED_TRACE("tick " + std::to_string(t));
        m.tick();
        if (contains(entered(), kCrownShow)) break;
        for (const std::string& s : soundEvents()) sounds.push_back(s);
        EXPECT_EQ(a().ultra_sonderspiele, t >= 61 ? 1 : 0);
        if (t == 55) {
          EXPECT_EQ(entered(), std::vector<int>{side.entry + 55});
          EXPECT_EQ(a().risiko_vorgabe, c.code);
          EXPECT_EQ(a().*side.level, 1);
        }
        if (t >= 55) {
          EXPECT_EQ(shown(side.display), picture);  // not redrawn until round_top
        }
        if (t == c.lastVisit) {
          EXPECT_EQ(entered(), std::vector<int>{side.entry + 61});
        }
      }
      EXPECT_EQ(t, crownShowAt);
      EXPECT_EQ(entered(), side.crownShowTick);
      std::vector<std::string> expected{"jackpot_win_101010"};
      expected.resize(static_cast<std::size_t>(1 + (c.games + 3) / 4), "snd_sonderspiele");
      EXPECT_EQ(sounds, expected);
      EXPECT_EQ(a().sonderspiele, kMoneyBias + kHeld + c.games);
      EXPECT_EQ(a().risiko_vorgabe, c.left);
      EXPECT_EQ(a().*side.level, 1);
      EXPECT_EQ(a().*side.otherLevel, 3);
      EXPECT_EQ(shown(side.otherDisplay), 3);
      // What win_evaluation left stays for round_top and the crown show.
      EXPECT_EQ(a().win_4_euro, 1);
      EXPECT_EQ(a().jackpot_L_up, 1);
      EXPECT_EQ(a().jackpot_R_up, 0);
      EXPECT_EQ(a().blinken, "krone");
    }
}

TEST_F(JackpotWin, EachSoundIsPlayedOnce) {
  handOver(kSides[0], 1, 1);
  ASSERT_TRUE(m.runUntil(1372, 200));
  const auto events = m.sounds.take();
  ASSERT_EQ(events.size(), 11u);
  for (const auto& e : events) EXPECT_EQ(e.times, 1);
}

TEST_F(JackpotWin, PressesDuringTheWinChangeOnlyTheRespinMode) {
  // Start, Stop and both Risk buttons pressed with every button off, as the win keeps them.
  auto pressAll = [this] {
    tkvClick_start(a());
    tkvClick_stop(a());
    tkvClick_risiko_links(a());
    tkvClick_risiko_rechts(a());
  };
  for (const Side& side : kSides)
    for (int pressAt : {-1, 0, 111 + side.crownShowAfterLastVisit - 1}) {
      SCOPED_TRACE(std::string(side.name) + " press after tick " + std::to_string(pressAt));
      handOver(side, 1, 1);
      a().startautomatik = 1;
      State before;  // as the tick before the crown show left it, the press made
      int t = 0;
      for (; t < 300; ++t) {
        m.tick();
        if (contains(entered(), kCrownShow)) break;
        if (t == pressAt) pressAll();
        before = a();
      }
      EXPECT_EQ(t, 111 + side.crownShowAfterLastVisit);
      EXPECT_EQ(before.startautomatik, pressAt < 0 ? 1 : 2);
      EXPECT_EQ(before.abstoppen + before.neustart + before.start_abstoppen + before.stop_taste, 0);
      EXPECT_EQ(before.risiko_nehmen + before.risiko_manuell + before.risiko_gewonnen, 0);
      EXPECT_EQ(before.button_start + before.button_stop + before.button_risiko + before.button_teilen, 0);
      EXPECT_EQ(a().sonderspiele, kMoneyBias + 40);
    }
}

TEST_F(JackpotWin, FourCrownsOverTheJackpotSymbolWinFromAGame) {
  struct Case {
    const Side& side;
    int middleStop;  // 101010 or 50g on the middle win row
    int held;
  };
  for (const Case& c : {Case{kSides[0], 16, 0}, Case{kSides[1], 4, 0}, Case{kSides[0], 16, 5}, Case{kSides[1], 4, 5}}) {
    SCOPED_TRACE(std::string(c.side.name) + " with " + std::to_string(c.held) + " special games");
    freshMachine();
    a().sonderspiele = kMoneyBias + c.held;
    a().start_automatik = 1;
    queueStops(22, 22, c.middleStop);  // crowns on both rows of both side reels
    ASSERT_TRUE(m.runUntil(99, 300));
    EXPECT_EQ(entered(), (std::vector<int>{99, c.side.entry}));
    EXPECT_EQ(a().risiko_vorgabe, 2);
    EXPECT_EQ(a().blinken, "krone");
    EXPECT_EQ(a().win_4_euro, c.held > 0 ? 1 : 0);
    a().start_automatik = 0;
    EXPECT_EQ(ticksUntil(kCrownShow, 200), 111 + c.side.crownShowAfterLastVisit);
    EXPECT_EQ(a().sonderspiele, kMoneyBias + c.held + 40);
    EXPECT_EQ(a().ultra_sonderspiele, 1);
  }
}

TEST_F(JackpotWin, ARaiseThatWaitedAtLevelThreeFollowsAtTheNextRoundTop) {
  handOver(kSides[0], 3, 1);
  a().jackpot_L_up = 1;
  ASSERT_TRUE(m.runUntil(kCrownShow, 200));
  EXPECT_EQ(a().sonderspiele, kMoneyBias + 100);
  EXPECT_EQ(a().jackpot_L, 1);
  EXPECT_EQ(a().jackpot_L_up, 1);
  a().resumeAt(steps::round_top);  // as the crown show ends
  ASSERT_TRUE(m.runUntil(steps::jackpot_raise_left, 3));
  ASSERT_TRUE(m.runUntil(steps::round_top, 12));
  EXPECT_EQ(a().jackpot_L, 2);
}

}  // namespace
}  // namespace kwiba
