// The special-games wait: its length and tune, the Start press that cuts it short at the next poll, the
// patterns switched on and off, and the side ladders dark at its end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_game/panel.hpp"
#include "field_changes.hpp"
#include "ladder_visit.hpp"

namespace kwiba {
namespace {

using testing::changedFields;
using testing::LadderVisit;

class SpecialGamesWait : public LadderVisit {
 protected:
  void enterWait() { a().resumeAt(steps::special_games_wait); }
};

TEST_F(SpecialGamesWait, TheEntryLeavesStartTheOnlyButtonAndSwitchesThePatternsOn) {
  a().abstoppen = 1;  // a press made during the take
  a().button_risiko = a().button_stop = a().button_teilen = 1;
  a().button_start = 0;
  a().start_blinken = 1;
  a().sonderspiele_blinken = 0;
  enterWait();
  const State before = a();
  m.tick();
  EXPECT_EQ(testing::played(m), std::vector{assets::Sound::warten_sonderspiele});
  EXPECT_EQ(a().abstoppen, 0);
  EXPECT_EQ(a().button_risiko + a().button_stop + a().button_teilen, 0);
  EXPECT_EQ(a().button_start, 1);
  EXPECT_EQ(a().start_blinken, 0);
  EXPECT_EQ(a().sonderspiele_blinken, 1);
  EXPECT_EQ(changedFields(before, a()),
            (std::vector<std::string>{"sonderspiele_blinken", "start_blinken", "button_start", "button_stop",
                                      "button_risiko", "button_teilen", "abstoppen"}));
  m.ticks(2);
  EXPECT_EQ(entered(), std::vector<int>{355});  // the press that was dropped ends nothing
}

TEST_F(SpecialGamesWait, WithoutAPressItEndsAfter171TicksWithTheTunePlayedTwice) {
  enterWait();
  std::vector<std::pair<int, std::string>> sounds;
  for (int t = 0; t <= 172; ++t) {
    m.tick();
    for (const std::string& s : soundEvents()) sounds.emplace_back(t, s);
    EXPECT_EQ(testing::contains(entered(), steps::special_games_wait_end), t == 171) << "tick " << t;
  }
  EXPECT_EQ(sounds, (std::vector<std::pair<int, std::string>>{
                        {0, "warten_sonderspiele"}, {89, "warten_sonderspiele"}, {171, "stop"}}));
  EXPECT_EQ(entered(), (std::vector<int>{525, steps::round_top}));
}

TEST_F(SpecialGamesWait, AStartPressEndsItAtTheNextPoll) {
  struct Case {
    int pressAfterTick, endTick;
  };
  // The polls lie on the odd steps 355 to 521, at ticks 2 to 168; step 442 at tick 89 plays the tune
  // instead, and after the last poll the wait runs out.
  const Case cases[] = {{0, 2}, {1, 2}, {2, 4}, {87, 88}, {88, 90}, {167, 168}, {168, 171}};
  for (const Case& c : cases) {
    SCOPED_TRACE("press after tick " + std::to_string(c.pressAfterTick));
    freshMachine();
    enterWait();
    m.ticks(c.pressAfterTick + 1);
    tkvClick_start(a());
    ASSERT_EQ(a().abstoppen, 1);
    int t = c.pressAfterTick;
    while (++t < 200 && !tickEnters(steps::special_games_wait_end)) {}
    EXPECT_EQ(t, c.endTick);
    EXPECT_EQ(entered().back(), steps::special_games_wait_end);
    EXPECT_TRUE(tickEnters(steps::round_top));
  }
}

TEST_F(SpecialGamesWait, TheEndStopsTheSoundsAndThePatternsAndDarkensOnlyTheSideLadders) {
  a().sonderspiele = kMoneyBias;  // no special games: the patterns leave the lamps alone
  enterWait();
  m.ticks(171);
  lightAllLadderLamps();
  a().button_start = 1;
  soundEvents();
  m.tick();
  EXPECT_EQ(entered(), std::vector<int>{steps::special_games_wait_end});
  EXPECT_EQ(soundEvents(), std::vector<std::string>{"stop"});
  EXPECT_EQ(a().sonderspiele_blinken, 0);
  EXPECT_EQ(a().button_start, 0);
  EXPECT_TRUE(lit("r_40m"));  // the lamps keep their state for one more step
  m.tick();
  EXPECT_EQ(entered(), (std::vector<int>{525, steps::round_top}));
  EXPECT_EQ(litLadderLamps(), "r_00_m r_50_m r_100_m r_200_m r_400_m r_4s_m tafel_mitte_aussp");
}

TEST_F(SpecialGamesWait, WithSpecialGamesHeldThePatternsFlashOnTheSideLadders) {
  a().sonderspiele = kMoneyBias + 10;
  lamps_dark(a(), ladders::LampGroup::ladder_lamps_dark);
  enterWait();
  bool flashed = false;
  for (int t = 0; t < 40; ++t) {
    m.tick();
    flashed = flashed || lit("r_2s") || lit("r_5s");
  }
  EXPECT_TRUE(flashed);
}

}  // namespace
}  // namespace kwiba
