// The crown show: its start, the 288 shows of the two patterns, its end at round_top, what Start cuts
// short and when, the presses that do nothing, and the lamps and fields it leaves alone.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "../ladders/ladder_fixture.hpp"
#include "base_game/panel.hpp"
#include "ladders/lamp_groups.hpp"

namespace kwiba {
namespace {

using ladders::LampGroup;

constexpr const char* kPatternA =
    "r_30 r_150 r_2s r_10s r_40s r_30m r_100m_L r_40 r_180 r_3s r_12s r_50s r_30m_R r_100_R r_100_m r_400_m";
constexpr const char* kPatternB = "r_70 r_310 r_5s r_20s r_40m r_90 r_370 r_6s r_25s r_50m r_50_m r_200_m r_4s_m";
constexpr int kEnd = 1950;
constexpr int kEndTick = 577;
// The lamps beside the show's that it never writes.
constexpr std::initializer_list<const char*> kNotInTheShow = {"r_00_L", "r_00_R", "r_00_m", "tafel_mitte_aussp"};

class CrownShow : public testing::LadderTest {
 protected:
  // As every top win hands over: the ladder lamps dark (but the lamps the show leaves alone, lit when
  // asked, so that a write would show), the crowns blinking; the next tick is the show's tick 0.
  void enterShow(bool othersLit = true) {
    for (int lamp : ladders::lampGroup(LampGroup::ladder_lamps_dark)) a().scene.setLamp(lamp, false);
    for (const char* lamp : kNotInTheShow) a().scene.setLamp(assets::lampId(lamp), othersLit);
    a().blinken = "krone";
    a().resumeAt(steps::crown_show);
  }
  // The lit lamps of the show, ladder by ladder, bottom up.
  std::string litShowLamps() {
    std::string out;
    for (int lamp : ladders::lampGroup(LampGroup::ladder_lamps_dark_but_zero))
      if (a().scene.lampLit(lamp)) out += std::string(assets::lamps()[static_cast<std::size_t>(lamp)].name) + ' ';
    if (!out.empty()) out.pop_back();
    return out;
  }
  // How many of the lamps the show leaves alone are lit.
  int litOthers() {
    int n = 0;
    for (const char* lamp : kNotInTheShow) n += lit(lamp);
    return n;
  }
  // The sound events since the last call: a sound's name, "stop" for a stop of all sounds.
  std::vector<std::string> soundEvents() {
    std::vector<std::string> out;
    for (const auto& e : m.sounds.take())
      out.push_back(e.sound < 0 ? std::string("stop") : std::string(assets::soundName(static_cast<assets::Sound>(e.sound))));
    return out;
  }
};

TEST_F(CrownShow, TheStartPlaysItsSoundDropsAnEarlierPressAndEnablesStartAlone) {
  for (int lamp : ladders::lampGroup(LampGroup::ladder_lamps_dark)) a().scene.setLamp(lamp, true);
  a().scene.setLamp(assets::lampId("tafel_mitte_aussp"), true);
  const std::string allLit = litLadderLamps();
  a().sonderspiele = kMoneyBias + 100;
  a().abstoppen = 1;
  a().button_start = 0;
  a().button_risiko = 1;
  a().button_stop = 1;
  a().button_teilen = 1;
  a().start_blinken = 1;
  a().sonderspiele_blinken = 1;
  a().resumeAt(steps::crown_show);
  soundEvents();
  m.tick();
  EXPECT_EQ(entered(), std::vector<int>{steps::crown_show});
  EXPECT_EQ(soundEvents(), std::vector<std::string>{"vollbild_krone_s"});
  EXPECT_EQ(a().abstoppen, 0);
  EXPECT_EQ(a().button_start, 1);
  EXPECT_EQ(a().button_risiko + a().button_stop + a().button_teilen, 0);
  EXPECT_EQ(a().start_blinken, 0);
  EXPECT_EQ(a().sonderspiele_blinken, 0);
  EXPECT_EQ(litLadderLamps(), allLit);  // no lamp written
  EXPECT_EQ(a().neustart + a().start_abstoppen, 0);
}

TEST_F(CrownShow, UncutTheTwoPatternsTakeTurnsForTwoTicksEachAndTheEndComesAtTick577) {
  for (bool othersLit : {true, false}) {
    SCOPED_TRACE(othersLit ? "zero lamps and plate lit" : "zero lamps and plate dark");
    m.restart();
    SetUp();
    a().coins = kMoneyBias + 1234;
    a().muenzspeicher = kMoneyBias + 567;
    a().sonderspiele = kMoneyBias + 107;
    a().ultra_sonderspiele = 1;
    a().risiko_vorgabe = 1;
    a().jackpot_L = 2;
    a().jackpot_R = 3;
    a().abstoppen = 1;  // a press from before the show
    enterShow(othersLit);
    m.tick();
    soundEvents();
    const int others = litOthers();
    EXPECT_EQ(others, othersLit ? 4 : 0);
    std::string shows;
    for (int t = 1; t < kEndTick; ++t) {
      SCOPED_TRACE("tick " + std::to_string(t));
      m.tick();
      ASSERT_EQ(entered(), std::vector<int>{steps::crown_show + t});
      const std::string lamps = litShowLamps();
      ASSERT_TRUE(lamps == kPatternA || lamps == kPatternB) << lamps;
      // A show is written at an odd tick and stands through the next.
      if (t % 2 == 1) shows += lamps == kPatternA ? 'a' : 'b';
      else EXPECT_EQ(lamps == kPatternA ? 'a' : 'b', shows.back());
      EXPECT_EQ(litOthers(), others);
      EXPECT_EQ(a().button_start, 1);
    }
    std::string alternating;
    for (int k = 0; k < 288; ++k) alternating += k % 2 == 0 ? 'a' : 'b';
    EXPECT_EQ(shows, alternating);
    EXPECT_TRUE(soundEvents().empty());
    m.tick();
    EXPECT_EQ(entered(), std::vector<int>{kEnd});
    EXPECT_EQ(litShowLamps(), "");
    EXPECT_EQ(litOthers(), others);
    EXPECT_EQ(soundEvents(), std::vector<std::string>{"stop"});
    EXPECT_EQ(a().button_start + a().button_risiko + a().button_stop + a().button_teilen, 0);
    EXPECT_EQ(a().start_blinken + a().sonderspiele_blinken + a().abstoppen, 0);
    EXPECT_EQ(a().coinsValue(), 1234);
    EXPECT_EQ(a().muenzspeicherValue(), 567);
    EXPECT_EQ(a().sonderspieleValue(), 107);
    EXPECT_EQ(a().ultra_sonderspiele, 1);
    EXPECT_EQ(a().risiko_vorgabe, 1);
    EXPECT_EQ(a().jackpot_L, 2);
    EXPECT_EQ(a().jackpot_R, 3);
    EXPECT_EQ(a().blinken, "krone");
    m.tick();
    EXPECT_EQ(entered(), (std::vector<int>{kEnd + 1, steps::round_top}));
  }
}

TEST_F(CrownShow, StartCutsItShortUpToTheTestOfTheLastShowButOne) {
  struct Case {
    int pressAfterTick;
    int endTick;
    std::vector<int> endEntered;
  };
  const Case cases[] = {
      {0, 1, {1374, kEnd}},    // seen by the first pattern step
      {1, 3, {1376, kEnd}},    // lands before a holding step: seen a tick later
      {2, 3, {1376, kEnd}},    // lands before a pattern step
      {571, 573, {1946, kEnd}},
      {572, 573, {1946, kEnd}},  // seen by the last test
      {573, kEndTick, {kEnd}},   // after the last test: the show runs out
      {576, kEndTick, {kEnd}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("press after tick " + std::to_string(c.pressAfterTick));
    m.restart();
    SetUp();
    enterShow();
    for (int t = 0; t <= c.pressAfterTick; ++t) m.tick();
    ASSERT_EQ(a().button_start, 1);
    tkvClick_start(a());
    soundEvents();
    for (int t = c.pressAfterTick + 1; t < c.endTick; ++t) {
      m.tick();
      ASSERT_FALSE(testing::contains(entered(), kEnd)) << "tick " << t;
    }
    m.tick();
    EXPECT_EQ(entered(), c.endEntered);
    EXPECT_EQ(litShowLamps(), "");
    EXPECT_EQ(litOthers(), 4);
    EXPECT_EQ(soundEvents(), std::vector<std::string>{"stop"});
    EXPECT_EQ(a().button_start, 0);
    // The press's flags stay for the phases after the show to drop.
    EXPECT_EQ(a().abstoppen + a().neustart + a().start_abstoppen, 3);
    m.tick();
    EXPECT_EQ(entered(), (std::vector<int>{kEnd + 1, steps::round_top}));
  }
}

TEST_F(CrownShow, StopShareAndRiskPressesChangeNothing) {
  a().risiko_automatik_links = 2;
  a().risiko_automatik_rechts = 3;
  a().risiko_automatik_mitte = 1;
  enterShow();
  long t = 0;
  for (; t < kEndTick; ++t) {
    m.tick();
    ASSERT_EQ(a().abstoppen, 0) << "tick " << t;
    for (auto press : {tkvClick_stop, tkvClick_teilen, tkvClick_risiko_links, tkvClick_risiko_rechts}) press(a());
  }
  m.tick();
  EXPECT_EQ(entered(), std::vector<int>{kEnd});
  EXPECT_EQ(a().stop_taste + a().risiko_nehmen + a().risiko_teilen + a().risiko_manuell + a().risiko_gewonnen, 0);
  EXPECT_EQ(a().risiko_automatik_links, 2);
  EXPECT_EQ(a().risiko_automatik_rechts, 3);
  EXPECT_EQ(a().risiko_automatik_mitte, 1);
}

TEST_F(CrownShow, AfterACutShowTheNextGamePlaysItsStopsWithoutARespin) {
  // Five crowns: the right crown win, then its show; Start cuts the show at its tenth tick.
  queueStops(22, 22, 12);
  a().start_automatik = 1;
  ASSERT_TRUE(m.runUntil(steps::crown_show, 500));
  m.ticks(10);
  tkvClick_start(a());
  ASSERT_EQ(ticksUntil(kEnd, 5), 1);
  // The next game, in special games: 30 over 50 on the left, 30 over 90 on the right, a 50 on a field
  // without gold in the middle, which is no win.
  queueStops(testing::stopShowing(a().walze_1, "30", "50"), testing::stopShowing(a().walze_3, "30", "90"), 9);
  ASSERT_TRUE(m.runUntil(steps::win_evaluation, 500));
  EXPECT_EQ(a().neustart, 0);
  EXPECT_EQ(a().w1 + a().w2 + a().w3 + a().w4 + a().w5, "3050309050");
  EXPECT_EQ(a().feld, "0");
}

}  // namespace
}  // namespace kwiba
