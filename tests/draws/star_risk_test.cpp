// The star-ring risk: the arming show hands the "50g" to the middle ladder and leaves the ring to the
// chaser; the end show stops the chaser, restores the face and hands the game to the middle lower draw.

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
using testing::stopShowing;

const std::set<int> kWholeRing = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

class StarRisk : public FeatureTest {
 protected:
  // 'L' for the whole ring lit, '.' for it dark, '?' for anything between.
  char ring() {
    const std::set<int> stars = litStars();
    return stars == kWholeRing ? 'L' : stars.empty() ? '.' : '?';
  }
};

TEST_F(StarRisk, TheFiftyGOfAGameArmsOrEndsTheStarRiskPastTheEvaluation) {
  struct Case {
    const char* name;
    const char* left;                     // the upper left win row
    const char* right, *rightLower;       // the right win rows
    int kwibaRisk, specialGames;
    int show, leave, ticks;               // the show's entry, where it hands over, and after how many ticks
    int kwibaRiskAfter, chaserAfter;
  };
  const Case cases[] = {
      {"crowns on both right rows arm it", "30", "krone", "krone", 0, 0, 2150, 2045, 59, 1, 1},
      {"and with one left crown too", "krone", "krone", "krone", 0, 0, 2150, 2045, 59, 1, 1},
      {"armed in special games: 50, not 400", "30", "krone", "krone", 0, 3, 2150, 2045, 59, 1, 1},
      {"a 40 on a right row ends it", "30", "40", "", 1, 0, 2210, 1057, 13, 0, 0},
      {"ended in special games: the lower draw all the same", "30", "40", "", 1, 3, 2210, 1057, 13, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshMachine();
    a().kwiba_risk = c.kwibaRisk;
    a().sonderspiele = kMoneyBias + c.specialGames;
    tkvClick_autostart(a());
    queueStops(stopShowing(a().walze_1, c.left, c.left == std::string("krone") ? "70" : ""),
               stopShowing(a().walze_3, c.right, c.rightLower), 4);  // "50g" in the middle
    ASSERT_TRUE(m.runUntil(98, 200));
    EXPECT_EQ(entered(), (std::vector<int>{98, c.show}));
    EXPECT_EQ(ticksUntil(c.leave, 100), c.ticks);
    ASSERT_GE(entered().size(), 2u);
    EXPECT_EQ(entered()[1], c.leave);
    EXPECT_EQ(a().risiko_vorgabe, 50);
    EXPECT_EQ(a().kwiba_risk, c.kwibaRiskAfter);
    EXPECT_EQ(a().kwiba_risk_lauflicht, c.chaserAfter);
    EXPECT_EQ(a().blinken, "2");
    if (c.show != 2150) continue;
    // The chaser has the ring: it runs, or stands lit on the last background while special games are held.
    std::set<std::set<int>> patterns;
    std::set<std::vector<int>> shown;
    for (int t = 0; t < 36; ++t) {
      m.tick();
      patterns.insert(litStars());
      shown.insert(backgrounds());
    }
    if (c.specialGames) {
      EXPECT_EQ(patterns, std::set<std::set<int>>{kWholeRing});
      EXPECT_EQ(shown, std::set<std::vector<int>>{{6}});
    } else {
      EXPECT_GT(patterns.size(), 9u);
      EXPECT_EQ(shown.size(), 7u);
    }
  }
}

TEST_F(StarRisk, TheArmingShowBlinksTheRingFifteenTimesOverTheLastBackgroundAndLeavesItLit) {
  setLadderLamps(true);
  setStars({});
  showBackground(0);
  a().kwiba_risk = 1;  // as the feature check leaves it
  a().kwiba_risk_lauflicht = 0;
  a().blinken.clear();
  a().risiko_vorgabe = 0;
  a().resumeAt(2150);
  soundEvents();
  m.tick();
  EXPECT_EQ(soundEvents(), std::vector<std::string>{"kwiba_risiko_50g"});
  EXPECT_EQ(a().blinken, "2");
  EXPECT_EQ(backgrounds(), std::vector<int>{6});
  EXPECT_EQ(litLamps(), std::set<std::string>{"tafel_mitte_aussp"});  // the 32 ladder lamps, not the plate
  EXPECT_TRUE(litStars().empty());

  std::string shown, expected;
  for (int blink = 0; blink < 14; ++blink) expected += "LL..";
  expected += "LL";
  for (int t = 1; t <= 58; ++t) {
    m.tick();
    shown += ring();
    EXPECT_EQ(backgrounds(), std::vector<int>{6}) << "tick " << t;
    EXPECT_EQ(a().kwiba_risk_lauflicht, 0) << "tick " << t;
  }
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(soundEvents().empty());

  m.tick();
  ASSERT_GE(entered().size(), 2u);
  EXPECT_EQ(entered()[0], 2209);
  EXPECT_EQ(entered()[1], 2045);
  EXPECT_EQ(a().kwiba_risk_lauflicht, 1);
  EXPECT_EQ(a().kwiba_risk, 1);
  EXPECT_EQ(a().risiko_vorgabe, 50);
}

TEST_F(StarRisk, TheEndShowStopsTheChaserDarkensTheRingAndShowsTheFirstBackground) {
  setLadderLamps(true);
  setStars({1});
  showBackground(3);
  a().kwiba_risk = 1;
  a().kwiba_risk_lauflicht = 1;  // the chaser would write the ring within two ticks
  a().blinken.clear();
  a().risiko_vorgabe = 0;
  a().resumeAt(2210);
  soundEvents();
  m.tick();
  EXPECT_EQ(soundEvents(), std::vector<std::string>{"kwiba_risiko_aus"});
  EXPECT_EQ(a().blinken, "2");
  EXPECT_EQ(a().kwiba_risk, 0);
  EXPECT_EQ(a().kwiba_risk_lauflicht, 0);
  struct Check {
    int tick;
    std::set<int> stars;
    int background;
  };
  const Check checks[] = {{0, {1}, 3}, {1, {1}, 3}, {2, {}, 0}, {12, {}, 0}};
  int tick = 0;
  for (const Check& c : checks) {
    for (; tick < c.tick; ++tick) m.tick();
    EXPECT_EQ(litStars(), c.stars) << "tick " << c.tick;
    EXPECT_EQ(backgrounds(), std::vector<int>{c.background}) << "tick " << c.tick;
    EXPECT_EQ(litLamps(), allLadderLamps()) << "tick " << c.tick;  // left as the spin lit them
  }
  EXPECT_EQ(a().risiko_vorgabe, 0);
  EXPECT_TRUE(soundEvents().empty());
  m.tick();
  ASSERT_GE(entered().size(), 2u);
  EXPECT_EQ(entered()[0], 2223);
  EXPECT_EQ(entered()[1], 1057);
  EXPECT_EQ(a().risiko_vorgabe, 50);
}

}  // namespace
}  // namespace kwiba
