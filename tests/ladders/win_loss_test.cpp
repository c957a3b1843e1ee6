// The side ladders' win and loss: the value one rung up, the blink of the new rung, where the win hands
// play on, the blink of the zero lamp, and the bonus that a lost top rung arms.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_game/panel.hpp"
#include "ladder_visit.hpp"

namespace kwiba {
namespace {

using assets::Ladder;
using testing::contains;
using testing::LadderVisit;

using LadderWin = LadderVisit;
using LadderLoss = LadderVisit;

// The value changes in the win step itself, so one tick is enough. The top rungs 40000 and 50000
// go to 1, which is a code and not an amount; the end of the blink turns it into the value that is
// taken.
TEST_F(LadderWin, EachRungWinsTheNextOneUp) {
  struct Case {
    int win, from, to;
  };
  const Case cases[] = {
      {283, 30, 70},       {283, 70, 150},      {283, 150, 310},     {283, 310, 2000},    {283, 2000, 5000},
      {283, 5000, 10000},  {283, 10000, 20000}, {283, 20000, 40000}, {283, 40000, 1},     {813, 40, 90},
      {813, 90, 180},      {813, 180, 370},     {813, 370, 3000},    {813, 3000, 6000},   {813, 6000, 12000},
      {813, 12000, 25000}, {813, 25000, 50000}, {813, 50000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.win) + " from " + std::to_string(c.from));
    enterWith(c.win, c.from);
    m.tick();
    EXPECT_EQ(a().risiko_vorgabe, c.to);
  }
}

// The fields start at values other than 0 so that clearing them shows. The stage goes up by one
// but not beyond 9: 4 becomes 5, and 9 stays 9.
TEST_F(LadderWin, TheWinStepClearsTheRequestsRaisesTheStageAndDarkensOnlyItsOwnLadder) {
  struct Case {
    int win, value, stage, stageAfter;
    const char* litAfter;
  };
  const Case cases[] = {
      // The other ladders' lamps, the 30- and 100-games lamps stay lit.
      {283, 310, 4, 5, "r_30m r_100m_L r_00_R r_40 r_90 r_180 r_370 r_3s r_6s r_12s r_25s r_50s r_50m r_30m_R r_100_R "
                        "r_00_m r_50_m r_100_m r_200_m r_400_m r_4s_m tafel_mitte_aussp"},
      {813, 50000, 9, 9, "r_00_L r_30 r_70 r_150 r_310 r_2s r_5s r_10s r_20s r_40s r_40m r_30m r_100m_L r_30m_R r_100_R "
                         "r_00_m r_50_m r_100_m r_200_m r_400_m r_4s_m tafel_mitte_aussp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Both cases run on the same machine, so the lamps and fields that the first win cleared are
    // set again here.
    lightAllLadderLamps();
    a().button_teilen = 1;
    a().button_risiko = 1;
    a().button_stop = 1;
    a().risiko_gewonnen = 1;
    a().risiko_nehmen = 1;
    a().risiko_teilen = 1;
    a().risiko_manuell = 1;
    a().abstoppen = 1;
    a().start_abstoppen = 1;
    a().counter = 4;
    a().risiko_stufe = c.stage;
    enterWith(c.win, c.value);
    soundEvents();
    m.tick();
    EXPECT_EQ(soundEvents(), std::vector<std::string>{"stop"});
    EXPECT_EQ(a().button_teilen, 0);
    EXPECT_EQ(a().risiko_gewonnen + a().risiko_nehmen + a().risiko_teilen, 0);
    EXPECT_EQ(a().abstoppen + a().start_abstoppen + a().counter, 0);
    EXPECT_EQ(a().risiko_stufe, c.stageAfter);
    // Risk and Stop stay on through the blink, and a hand's risk keeps the automatic risk off.
    EXPECT_EQ(a().button_risiko + a().button_stop + a().risiko_manuell, 3);
    EXPECT_EQ(litLadderLamps(), c.litAfter);
  }
}

TEST_F(LadderWin, TheNewRungBlinksThreeTimesAndStaysLitIntoTheCycle) {
  struct Case {
    int win, value;
    const char *lamp, *nextUp;
    int redispatch, upStep;
  };
  for (const Case& c : {Case{283, 310, "r_2s", "r_5s", 282, 253}, Case{813, 12000, "r_25s", "r_50s", 812, 798}}) {
    SCOPED_TRACE(c.lamp);
    freshMachine();
    enterWith(c.win, c.value);
    m.tick();
    // Drops the stop of the win step, so that the next sounds read are those of the blink and of
    // the step after it.
    soundEvents();
    const std::string lamp = c.lamp;
    // Five ticks, lit in the first, third and fifth. The sixth goes through the last win step and
    // the new dispatch into the cycle, which lights the next rung beside the won one.
    for (const char* expected : {c.lamp, "", c.lamp, "", c.lamp}) {
      m.tick();
      EXPECT_EQ(litLadderLamps(), expected);
    }
    m.tick();
    EXPECT_EQ(entered(), (std::vector<int>{c.win + 6, c.redispatch, c.upStep}));
    EXPECT_EQ(litLadderLamps(), lamp + " " + c.nextUp);
    const auto sounds = soundEvents();
    ASSERT_FALSE(sounds.empty());
    // Only the first sound is compared, because the cycle's first step runs in the last of these
    // ticks and may add its own.
    EXPECT_EQ(sounds.front(), "win");
  }
}

// The value is the code 1 throughout the blink. The last win step replaces it with 40001 or 50001,
// sets ultra_sonderspiele and enters the take, all in one tick.
TEST_F(LadderWin, TheWonTopRungShowsTheTopLampAndPaysItsTopCodeAsUltraSpecialGames) {
  for (Ladder side : assets::kSideLadders) {
    const auto& l = ladder(side);
    SCOPED_TRACE(l.side);
    freshMachine();
    a().risiko_stufe = 9;
    enterWith(l.winStep(), l.topRung().value);
    m.tick();
    EXPECT_EQ(a().risiko_vorgabe, 1);
    const std::string top = side == Ladder::left ? "r_40m" : "r_50m";
    for (const std::string& expected : {top, std::string(), top, std::string(), top}) {
      m.tick();
      EXPECT_EQ(litLadderLamps(), expected);
    }
    m.tick();
    EXPECT_EQ(entered(), (std::vector<int>{l.winStep() + 6, l.takeStep()}));
    EXPECT_EQ(a().risiko_vorgabe, side == Ladder::left ? 40001 : 50001);
    EXPECT_EQ(a().ultra_sonderspiele, 1);
  }
}

// Both flags matter only when the new rung is the top one, and there ultra special games go before
// the bonus. 20000 won on the left gives 40000 and is taken or passed to the bonus; 10000 gives
// 20000, which is risked although both flags are set.
TEST_F(LadderWin, TheEndOfTheBlinkHandsTheNewRungOn) {
  struct Case {
    const char* what;
    int win, from, ultra, bonus;
    int step;
  };
  const Case cases[] = {
      {"to the top rung, in ultra special games: taken", 283, 20000, 1, 0, 325},
      {"to the top rung, in ultra special games with the bonus armed: taken", 283, 20000, 1, 1, 325},
      {"to the top rung with the bonus armed: the bonus", 283, 20000, 0, 1, 685},
      {"to the top rung: risked", 283, 20000, 0, 0, 282},
      {"below the top, in ultra special games: risked", 283, 10000, 1, 1, 282},
      {"right, to the top rung, in ultra special games: taken", 813, 25000, 1, 0, 855},
      {"right, to the top rung with the bonus armed: the bonus", 813, 25000, 0, 1, 1042},
      {"right, to the top rung: risked", 813, 25000, 0, 0, 812},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshMachine();
    a().ultra_sonderspiele = c.ultra;
    a().bonus_links_aktiv = c.win == 283 ? c.bonus : 0;
    a().bonus_rechts_aktiv = c.win == 813 ? c.bonus : 0;
    enterWith(c.win, c.from);
    // The win step and the five blink ticks. The seventh tick enters the last win step first, so
    // the step that it hands on to is at index 1.
    m.ticks(6);
    m.tick();
    EXPECT_EQ(entered().at(1), c.step);
    // The win leaves the flags as it found them; the take or the bonus deals with them.
    EXPECT_EQ(a().ultra_sonderspiele, c.ultra);
    EXPECT_EQ(a().bonus_links_aktiv + a().bonus_rechts_aktiv, c.bonus);
  }
}

// The press falls within the blink of 310 and must outlast it. The seventh tick then runs the end
// of the blink, the dispatch, the poll and the next win step in a row. The queued roll lets that
// risk win, so 310 has already become 2000 when the tick ends.
TEST_F(LadderWin, ARiskPressDuringTheBlinkIsActedOnByTheFirstPollOfTheNewRung) {
  a().button_risiko = 1;  // as the risk entry left it
  enterWith(283, 150);
  m.ticks(3);
  m.random.queue(testing::kWinningRoll);
  tkvClick_risiko_links(a());
  m.ticks(4);
  EXPECT_EQ(entered(), (std::vector<int>{289, 282, 248, 283}));
  EXPECT_EQ(a().risiko_vorgabe, 2000);  // 310 is won on at once
}

// A single tick shows that the win step itself clears the press, here for 10000 with
// start_blinken_einmal at 0.
TEST_F(LadderWin, AWinFromTheStartRungClearsAPendingStartPress) {
  a().start_blinken_einmal = 0;
  a().start_abstoppen = 1;
  enterWith(283, 10000);
  m.tick();
  EXPECT_EQ(a().start_abstoppen, 0);
}

// 1 is the code that a won top rung leaves behind, but it is no rung to win from. The step passes
// to the loss in the same tick, keeps the value and does not set ultra_sonderspiele, unlike the
// end of a won top rung.
TEST_F(LadderWin, AValueWithoutARungWinsNothing) {
  a().ultra_sonderspiele = 0;
  enterWith(283, 1);
  ::testing::internal::CaptureStderr();
  m.tick();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "kwiba: ladder_left_win: risiko_vorgabe 1 is no rung of the left ladder; the visit ends at the loss, unpaid\n");
  EXPECT_EQ(entered(), (std::vector<int>{283, 295}));
  EXPECT_EQ(a().risiko_vorgabe, 1);
  EXPECT_EQ(a().ultra_sonderspiele, 0);
}

// Shown on the right ladder: its lamps from r_00_R to r_50m go dark, while its 30- and 100-games
// lamps stay lit. The single tick stops before the zero lamp first lights.
TEST_F(LadderLoss, TheLossStepWithdrawsTheButtonsAndDarkensOnlyItsOwnLadder) {
  lightAllLadderLamps();
  a().button_risiko = a().button_stop = a().button_start = a().button_teilen = 1;
  a().start_blinken = 1;
  a().risiko_nehmen = 1;  // requests stay until the next risk entry
  enterWith(825, 6000);
  soundEvents();
  m.tick();
  EXPECT_EQ(soundEvents(), std::vector<std::string>{"stop"});
  EXPECT_EQ(a().button_risiko + a().button_stop + a().button_start + a().button_teilen, 0);
  EXPECT_EQ(a().start_blinken, 0);
  EXPECT_EQ(a().risiko_nehmen, 1);
  EXPECT_EQ(litLadderLamps(),
            "r_00_L r_30 r_70 r_150 r_310 r_2s r_5s r_10s r_20s r_40s r_40m r_30m r_100m_L r_30m_R r_100_R "
            "r_00_m r_50_m r_100_m r_200_m r_400_m r_4s_m tafel_mitte_aussp");
}

// The lamp is lit in ticks 1, 3, 5 and 7, and tick 8 returns to the round top with the lamp still
// on. The lost value stays in risiko_vorgabe; the loss does not clear it.
TEST_F(LadderLoss, TheZeroLampBlinksFourTimesAndStaysLitWhilePlayGoesBackToTheRoundTop) {
  struct Case {
    int loss, value;
    const char* zero;
  };
  for (const Case& c : {Case{295, 150, "r_00_L"}, Case{825, 50000, "r_00_R"}, Case{1125, 200, "r_00_m"}}) {
    SCOPED_TRACE(c.zero);
    freshMachine();
    // litLadderLamps lists the plate too, so it is switched off to leave the zero lamp alone in
    // the expected text.
    a().scene.setLamp(assets::lampId("tafel_mitte_aussp"), false);
    enterWith(c.loss, c.value);
    m.tick();
    soundEvents();
    for (int t = 1; t <= 7; ++t) {
      m.tick();
      EXPECT_EQ(litLadderLamps(), t % 2 == 1 ? c.zero : "") << "tick " << t;
      if (t == 1) {
        EXPECT_EQ(soundEvents(), std::vector<std::string>{"verloren"});
      }
    }
    m.tick();
    EXPECT_EQ(entered(), (std::vector<int>{c.loss + 8, 30}));
    EXPECT_EQ(litLadderLamps(), c.zero);
    EXPECT_EQ(a().risiko_vorgabe, c.value);
  }
}

// The top rung is each ladder's own: 40000 arms the bonus on the left but not on the right, where
// the top is 50000. The middle ladder's 4000 arms neither side.
TEST_F(LadderLoss, OnlyALostTopRungArmsTheBonus) {
  struct Case {
    int loss, value, links, rechts;
  };
  const Case cases[] = {{295, 40000, 1, 0}, {295, 20000, 0, 0}, {825, 50000, 0, 1},
                        {825, 40000, 0, 0}, {825, 25000, 0, 0}, {1125, 4000, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.loss) + " with " + std::to_string(c.value));
    freshMachine();
    a().bonus_links_aktiv = a().bonus_rechts_aktiv = 0;
    enterWith(c.loss, c.value);
    m.tick();
    EXPECT_EQ(a().bonus_links_aktiv, c.links);
    EXPECT_EQ(a().bonus_rechts_aktiv, c.rechts);
  }
}

// The loss of a lower rung leaves the flag alone and does not write 0 to it, so a bonus armed
// earlier outlasts later losses such as this 5000.
TEST_F(LadderLoss, AnArmedBonusStaysArmedWhenAnotherRungIsLost) {
  a().bonus_links_aktiv = 1;
  enterWith(295, 5000);
  m.tick();
  EXPECT_EQ(a().bonus_links_aktiv, 1);
}

}  // namespace
}  // namespace kwiba
