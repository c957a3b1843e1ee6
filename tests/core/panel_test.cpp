// The panel buttons' press rules and the risk draw.

#include <gtest/gtest.h>

#include <cmath>

#include "base_game_fixture.hpp"
#include "core/panel.hpp"
#include "core/risk_draw.hpp"

namespace kwiba {
namespace {

using testing::BaseGame;

// Clicks go through the pointer routing instead of calling a handler function directly, so a
// button without a registered handler fails the test as well.
class Panel : public BaseGame {
 protected:
  // A click on the button as the pointer delivers it.
  void click(std::string_view picture, std::string_view child = {}) {
    PicId pic = a().scene.find(picture);
    if (!child.empty()) pic = a().scene.child(pic, child);
    // A fatal assertion in a helper leaves only the helper, so the test goes on and its later
    // checks may fail too.
    ASSERT_TRUE(a().pointers.click(pic)) << picture << " takes no click";
  }
};

TEST_F(Panel, EveryButtonHasItsHandlerFromStepThree) {
  for (std::string_view b : {"btn_st", "btn_sto", "btn_rsk_links", "btn_rsk_rechts", "btn_tei", "btn_aut"}) click(b);
  click("menu", "button_menu");
}

TEST_F(Panel, StartWhileDisabledCyclesTheRespinModeAndWhileEnabledSetsTheThreeRequests) {
  a().button_start = 0;
  // The first press gives 2, so the mode starts at 1 and runs 1, 2, 3 and back to 1. The loop ends
  // at 2, which is why one more press below gives 3.
  for (int expected : {2, 3, 1, 2}) {
    click("btn_st");
    EXPECT_EQ(a().startautomatik, expected);
  }
  EXPECT_EQ(a().neustart + a().abstoppen + a().start_abstoppen, 0);
  a().start_game = 1;  // also while a game runs
  click("btn_st");
  EXPECT_EQ(a().startautomatik, 3);

  a().button_start = 1;
  click("btn_st");
  EXPECT_EQ(a().startautomatik, 3);
  EXPECT_EQ(a().neustart, 1);
  EXPECT_EQ(a().abstoppen, 1);
  EXPECT_EQ(a().start_abstoppen, 1);
}

TEST_F(Panel, StopAndShareActOnlyWhileEnabled) {
  click("btn_sto");
  click("btn_tei");
  EXPECT_EQ(a().stop_taste + a().abstoppen, 0);
  EXPECT_EQ(a().risiko_nehmen + a().risiko_teilen, 0);

  a().button_stop = 1;
  a().button_teilen = 1;
  click("btn_sto");
  click("btn_sto");  // flags are set, not counted
  click("btn_tei");
  EXPECT_EQ(a().stop_taste, 1);
  EXPECT_EQ(a().risiko_nehmen, 1);
  EXPECT_EQ(a().abstoppen, 1);
  EXPECT_EQ(a().risiko_teilen, 1);
}

TEST_F(Panel, RiskBetweenGamesSetsTheAutomaticRiskDepths) {
  struct Press {
    std::string_view button;
    double left, right, middle;
  };
  // Five on the left from all 0, a sixth switches all off; then the right side after one left press.
  const Press presses[] = {
      {"btn_rsk_links", 1, 1, 1},  {"btn_rsk_links", 2, 1, 1},  {"btn_rsk_links", 3, 1, 1},
      {"btn_rsk_links", 4, 1, 1},  {"btn_rsk_links", 5, 1, 1},  {"btn_rsk_links", 0, 0, 0},
      {"btn_rsk_links", 1, 1, 1},  {"btn_rsk_rechts", 1, 2, 1}, {"btn_rsk_rechts", 1, 3, 1},
      {"btn_rsk_rechts", 1, 4, 1}, {"btn_rsk_rechts", 1, 5, 1}, {"btn_rsk_rechts", 0, 0, 0},
      {"btn_rsk_rechts", 1, 1, 1},
  };
  // The rows run on one machine without a reset, so each builds on the one before and their order
  // matters. From all 0 either button sets all three to 1. After that a press raises only its own
  // side, and a press at 5 clears all three.
  for (const Press& p : presses) {
    click(p.button);
    EXPECT_EQ(a().risiko_automatik_links, p.left) << p.button;
    EXPECT_EQ(a().risiko_automatik_rechts, p.right) << p.button;
    EXPECT_EQ(a().risiko_automatik_mitte, p.middle) << p.button;
  }
  EXPECT_EQ(a().abstoppen, 0);
  EXPECT_EQ(a().risiko_manuell, 0);
}

TEST_F(Panel, RiskDuringAGameWhileDisabledLeavesNoTrace) {
  a().start_game = 1;
  // The queued roll is a probe: had a press drawn, it would be used up and the last line would not
  // read 0.5 back.
  m.random.queue(0.5);
  click("btn_rsk_links");
  click("btn_rsk_rechts");
  EXPECT_EQ(a().risiko_automatik_links + a().risiko_automatik_rechts + a().risiko_automatik_mitte, 0);
  EXPECT_EQ(a().risiko_gewonnen, 0);
  EXPECT_EQ(a().abstoppen + a().risiko_manuell, 0);
  EXPECT_DOUBLE_EQ(a().random(), 0.5);  // no roll was drawn
}

TEST_F(Panel, RiskWhileEnabledDrawsAndMarksAManualRisk) {
  a().button_risiko = 1;
  a().risiko_vorgabe = 30;
  m.random.queue(0.50);  // r 50 lies inside every window at the default payout rate
  click("btn_rsk_rechts");
  EXPECT_EQ(a().risiko_gewonnen, 1);
  EXPECT_EQ(a().abstoppen, 1);
  EXPECT_EQ(a().risiko_manuell, 1);
  m.random.queue(0.99);  // each press draws anew, the last outcome stands
  click("btn_rsk_links");
  // 1 stands for a win and 2 for a loss; 0 means that nothing was drawn.
  EXPECT_EQ(a().risiko_gewonnen, 2);
  EXPECT_EQ(a().risiko_automatik_links, 0);
}

TEST_F(Panel, AnEnableOtherThanOneMakesTheRiskButtonDrawNothing) {
  a().button_risiko = 2;
  m.random.queue(0.5);
  click("btn_rsk_links");
  // With 2 the press is accepted but the draw is not, so the outcome stays 0, neither won nor
  // lost.
  EXPECT_EQ(a().risiko_gewonnen, 0);
  EXPECT_EQ(a().abstoppen, 1);  // the press itself still counts
}

TEST_F(Panel, AutostartFlipsAndTwoPressesCancel) {
  click("btn_aut");
  EXPECT_EQ(a().start_automatik, 1);
  click("btn_aut");
  EXPECT_EQ(a().start_automatik, 0);
  // The flip is not 1 minus the value, which would give -6 here: 7 goes to 0 just as 1 does.
  a().start_automatik = 7;
  click("btn_aut");
  EXPECT_EQ(a().start_automatik, 0);
}

TEST_F(Panel, MenuMakesOneSettingsWindowOnTop) {
  click("menu", "button_menu");
  PicId window = a().scene.find("_fenster_menu");
  ASSERT_NE(window, kNoPicture);
  EXPECT_EQ(a().fenster_schliessen, 1);
  EXPECT_EQ(a().scene.order().back(), window);
  EXPECT_EQ(a().scene.picture(window).x, 70);
  EXPECT_EQ(a().scene.picture(window).y, 190);
  const auto pictures = a().scene.order().size();
  click("menu", "button_menu");  // open or closing: nothing
  EXPECT_EQ(a().scene.order().size(), pictures);
}

// The risk draw's chance by band over the 101 values of the roll, for every payout rate.
class RiskDraw : public BaseGame {
 protected:
  // Plays the draw once for each roll, so the result is an exact number of winning rolls out of
  // 101 and not an estimate.
  int winsOverAllRolls() {
    int wins = 0;
    for (int r = 0; r <= 100; ++r) {
      // The last round queues 0.999 to reach roll 100 while staying below 1.
      m.random.queue(r < 100 ? r / 100.0 : 0.999);
      // Cleared each round so the check below catches a draw that wrote nothing; the outcome of
      // the round before would hide it.
      a().risiko_gewonnen = 0;
      tkvClick_automatik(a());
      EXPECT_NE(a().risiko_gewonnen, 0);
      wins += a().risiko_gewonnen == 1;
    }
    return wins;
  }
};

TEST_F(RiskDraw, ChancesByBandAndPayoutRate) {
  struct Band {
    const char* name;
    int vorgabe;
    int specialGames;
    int (*chance)(int q);
  };
  // The rows sit on both sides of the band limits: 300 against 310 for the rung, and 9 against 10
  // for the special games. Below q 6 band B never wins, since 2 * 5 - 11 would be -1.
  const Band bands[] = {
      {"A: coin rung, no special games", 300, 0, [](int q) { return 14 + 2 * q; }},
      {"B: more than 9 special games", 30, 10, [](int q) { return q >= 6 ? 2 * q - 11 : 0; }},
      {"C: 310 without special games", 310, 0, [](int q) { return 4 + 2 * q; }},
      {"C: 9 special games", 30, 9, [](int q) { return 4 + 2 * q; }},
      {"C: a special-game rung", 2000, 0, [](int q) { return 4 + 2 * q; }},
  };
  a().button_risiko = 1;
  for (const Band& band : bands) {
    a().risiko_vorgabe = band.vorgabe;
    a().sonderspiele = kMoneyBias + band.specialGames;
    for (int rate = 0; rate <= 100; ++rate) {
      a().auszahlquote = rate;
      // A quarter of the rate with halves rounded up. Rate 50 gives 12.5 and so q 13, which makes
      // 14 + 26 = 40 wins in band A, 26 - 11 = 15 in B and 4 + 26 = 30 in C.
      const int q = static_cast<int>(std::floor(rate / 4.0 + 0.5));
      EXPECT_EQ(winsOverAllRolls(), band.chance(q)) << band.name << ", payout rate " << rate;
    }
  }
}

TEST_F(RiskDraw, TheTableOfThePayoutRates) {
  struct Row {
    int rate, a, b, c;
  };
  // Literal counts that do not lean on the formulas of the test above. Rate 22 gives 5.5, rounded
  // up to 6, the first q at which band B wins at all.
  const Row rows[] = {{0, 14, 0, 4},    {1, 14, 0, 4},    {13, 20, 0, 10},  {22, 26, 1, 16},  {33, 30, 5, 20},
                      {50, 40, 15, 30}, {73, 50, 25, 40}, {90, 60, 35, 50}, {98, 64, 39, 54}, {100, 64, 39, 54}};
  a().button_risiko = 1;
  for (const Row& row : rows) {
    a().auszahlquote = row.rate;
    a().sonderspiele = kMoneyBias;
    // The rung stays at 150, so the special games alone pick the band: 0 for a, 25 for b and 1 for
    // c.
    a().risiko_vorgabe = 150;
    EXPECT_EQ(winsOverAllRolls(), row.a) << row.rate;
    a().sonderspiele = kMoneyBias + 25;
    EXPECT_EQ(winsOverAllRolls(), row.b) << row.rate;
    a().sonderspiele = kMoneyBias + 1;
    EXPECT_EQ(winsOverAllRolls(), row.c) << row.rate;
  }
}

TEST_F(RiskDraw, WritesNothingWhileRiskIsNotEnabled) {
  a().button_risiko = 0;
  m.random.queue(0.5);
  tkvClick_automatik(a());
  EXPECT_EQ(a().risiko_gewonnen, 0);
  EXPECT_DOUBLE_EQ(a().random(), 0.5);
}

}  // namespace
}  // namespace kwiba
