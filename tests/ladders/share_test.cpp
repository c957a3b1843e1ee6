// The side ladders' share: the value down to the rung below, the games of the difference paid one every
// five ticks, the blink of the kept rung, what the share writes, the cycle going on at the kept rung,
// and a share request on a rung that does not share.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base_game/panel.hpp"
#include "field_changes.hpp"
#include "ladder_visit.hpp"

namespace kwiba {
namespace {

using assets::Ladder;
using testing::changedFields;
using testing::LadderVisit;

using Ticked = std::vector<std::pair<int, std::string>>;  // (tick, sound)

// Follows a share from its first step to the redispatch. The first tick lowers value and stage,
// puts the number of games in tmp and closes the buttons; then the kept rung blinks, the games are
// paid, and the last step hands over to the redispatch, which starts the cycle at the kept rung.
// standOn() jumps straight to the share step and gives the fields it writes values that differ
// from the results, so that comparing snapshots shows each write. Other tests arrive by the risk
// entry and a press, or send in a value that cannot be shared.
class Share : public LadderVisit {
 protected:
  // The state of a poll that finds the share request on the rung, a lost risk and a take request with
  // it: every field the share writes shows.
  void standOn(Ladder side, int value) {
    // Must come first: it sets the machine up anew, which would undo the fields set below.
    freshMachine();
    const auto& l = ladder(side);
    // Set by hand, since starting at the share step skips the risk entry that picks the stage.
    a().risiko_stufe = l.stageOf(value);
    a().button_risiko = a().button_stop = a().button_teilen = a().button_start = 1;
    a().risiko_teilen = 1;
    a().risiko_gewonnen = 2;
    a().risiko_nehmen = 1;
    a().risiko_manuell = 0;
    a().start_blinken = 1;
    a().start_blinken_einmal = 0;
    a().abstoppen = a().start_abstoppen = 1;
    a().counter = 3;
    // Equal to none of the game counts in the cases, so a correct tmp must have been written by
    // the share.
    a().tmp = 7;
    // The field holds the games on top of kMoneyBias; sonderspieleValue() gives them without it,
    // here 2.
    a().sonderspiele = kMoneyBias + 2;
    enterWith(l.shareStep(), value);
  }
};

TEST_F(Share, TheDifferenceIsPaidOneGameEveryFiveTicksAndTheCycleGoesOnAtTheKeptRung) {
  struct Case {
    Ladder side;
    int shared, kept, games;
    const char* upSound;
  };
  const Case cases[] = {
      {Ladder::left, 5000, 2000, 3, "risiko_5_2000"},    {Ladder::left, 10000, 5000, 5, "risiko_6_5000"},
      {Ladder::left, 20000, 10000, 10, "risiko_7_10000"}, {Ladder::left, 40000, 20000, 20, "risiko_8_20000"},
      {Ladder::right, 6000, 3000, 3, "risiko_5_2000"},   {Ladder::right, 12000, 6000, 6, "risiko_6_5000"},
      {Ladder::right, 25000, 12000, 13, "risiko_7_10000"}, {Ladder::right, 50000, 25000, 25, "risiko_8_20000"},
  };
  for (const Case& c : cases) {
    const auto& l = ladder(c.side);
    SCOPED_TRACE(std::string(l.side) + " " + std::to_string(c.shared));
    standOn(c.side, c.shared);
    soundEvents();
    // Three games are paid at ticks 15, 20 and 25, and the cycle resumes at 16 + 15 = 31, six
    // ticks after the last one.
    const int cycleTick = 16 + 5 * c.games;
    std::vector<int> gameTicks, expectedGameTicks;
    Ticked sounds, expectedSounds = {{0, "stop"}, {1, "nehmen_sonder"}};
    for (int k = 1; k <= c.games; ++k) {
      expectedGameTicks.push_back(10 + 5 * k);
      expectedSounds.emplace_back(10 + 5 * k, "snd_sonderspiele");
    }
    expectedSounds.emplace_back(cycleTick, c.upSound);
    for (int t = 0; t <= cycleTick; ++t) {
      const double before = a().sonderspiele;
      m.tick();
      // Counts a tick only if it adds exactly one game; two games at once would leave a gap in the
      // list and fail.
      if (a().sonderspiele == before + 1) gameTicks.push_back(t);
      for (const std::string& s : soundEvents()) sounds.emplace_back(t, s);
      EXPECT_EQ(testing::contains(entered(), l.redispatchStep()), t == cycleTick) << "tick " << t;
    }
    EXPECT_EQ(gameTicks, expectedGameTicks);
    EXPECT_EQ(sounds, expectedSounds);
    // The last share step, the redispatch and the kept rung's up step run in one tick: for 5000
    // down to 2000 on the left, 321, 282 and 253.
    EXPECT_EQ(entered(), (std::vector<int>{l.shareStep() + 16, l.redispatchStep(), l.upStep(l.stageOf(c.kept))}));
    EXPECT_EQ(a().risiko_vorgabe, c.kept);
    EXPECT_EQ(a().sonderspieleValue(), 2 + c.games);
  }
}

TEST_F(Share, TheEntryTakesTheRungDownAndClearsTheRequestsAndTheEndGivesRiskAndStopBack) {
  struct Case {
    Ladder side;
    int shared, kept, keptStage, games, shareAgain;
  };
  // 10000 keeps 5000, which shares again; 6000 keeps 3000, which does not.
  for (const Case& c : {Case{Ladder::left, 10000, 5000, 6, 5, 1}, Case{Ladder::right, 6000, 3000, 5, 3, 0}}) {
    const auto& l = ladder(c.side);
    SCOPED_TRACE(l.side);
    standOn(c.side, c.shared);
    // Taken after every preset and before the first tick, so the differences are the share's own
    // writes.
    const State start = a();
    m.tick();
    EXPECT_EQ(a().risiko_vorgabe, c.kept);
    EXPECT_EQ(a().tmp, c.games);
    EXPECT_EQ(a().risiko_stufe, c.keptStage);
    EXPECT_EQ(a().counter, 0);
    EXPECT_EQ(a().risiko_manuell, 1);
    EXPECT_EQ(a().start_blinken_einmal, 1);
    EXPECT_EQ(a().risiko_gewonnen + a().risiko_nehmen + a().risiko_teilen, 0);
    EXPECT_EQ(a().button_teilen + a().button_risiko + a().button_stop, 0);
    // Start, the START lamp and the presses that Start and Stop left stay as they were.
    EXPECT_EQ(changedFields(start, a()),
              (std::vector<std::string>{"counter", "tmp", "risiko_vorgabe", "risiko_gewonnen", "risiko_stufe",
                                        "start_blinken_einmal", "button_stop", "button_risiko", "button_teilen",
                                        "risiko_nehmen", "risiko_teilen", "risiko_manuell"}));
    // Stops one tick before the end: with 5 games these are ticks 1 to 40, and tick 41 is the last
    // share step. By then tmp has been counted down to 0, with risk and stop still closed.
    m.ticks(15 + 5 * c.games);
    EXPECT_EQ(a().tmp, 0);
    EXPECT_EQ(a().button_risiko + a().button_stop, 0);
    const State beforeEnd = a();
    m.tick();
    EXPECT_EQ(a().button_risiko + a().button_stop, 2);
    EXPECT_EQ(a().button_teilen, c.shareAgain);
    EXPECT_EQ(a().start_blinken, 0);  // the redispatch closes the START offer
    EXPECT_EQ(a().risiko_stufe, c.keptStage);
    std::vector<std::string> end = {"start_blinken", "button_stop", "button_risiko"};
    // The entry closed the share button, so it shows as changed only where the kept rung can share
    // again.
    if (c.shareAgain) end.emplace_back("button_teilen");
    EXPECT_EQ(changedFields(beforeEnd, a()), end);
  }
}

TEST_F(Share, TheKeptRungBlinksFiveTimesAndStaysLitWhileTheGamesArePaid) {
  struct Case {
    Ladder side;
    int shared;
    const char *kept, *nextUp, *thirtyAndHundred, *litAfterEntry;
  };
  const Case cases[] = {
      {Ladder::left, 20000, "r_10s", "r_20s", "r_30m r_100m_L",
       "r_30m r_100m_L r_00_R r_40 r_90 r_180 r_370 r_3s r_6s r_12s r_25s r_50s r_50m r_30m_R r_100_R "
       "r_00_m r_50_m r_100_m r_200_m r_400_m r_4s_m tafel_mitte_aussp"},
      {Ladder::right, 50000, "r_25s", "r_50s", "r_30m_R r_100_R",
       "r_00_L r_30 r_70 r_150 r_310 r_2s r_5s r_10s r_20s r_40s r_40m r_30m r_100m_L r_30m_R r_100_R "
       "r_00_m r_50_m r_100_m r_200_m r_400_m r_4s_m tafel_mitte_aussp"},
  };
  for (const Case& c : cases) {
    const auto& l = ladder(c.side);
    SCOPED_TRACE(l.side);
    standOn(c.side, c.shared);
    lightAllLadderLamps();
    m.tick();
    // The entry darkens the zero lamp, rungs and top of its own ladder. Its 30- and 100-games
    // lamps and the other two ladders stay lit.
    EXPECT_EQ(litLadderLamps(), c.litAfterEntry);
    // From here on only the own ladder's 30- and 100-games lamps stay lit: the share never darkens them.
    lamps_dark(a(), ladders::LampGroup::ladder_lamps_dark);
    // The plate is not in ladder_lamps_dark and has to be put out separately.
    a().scene.setLamp(assets::lampId("tafel_mitte_aussp"), false);
    for (int lamp : {l.lamps().thirty, l.lamps().hundred}) a().scene.setLamp(lamp, true);
    const std::string dark = c.thirtyAndHundred;
    const std::string lit = std::string(c.kept) + " " + dark;
    for (int t = 1; t <= 9; ++t) {
      m.tick();
      // Lit on the odd ticks 1, 3, 5, 7 and 9, so the fifth blink ends with the lamp on and it can
      // stay lit during the payment.
      EXPECT_EQ(litLadderLamps(), t % 2 == 1 ? lit : dark) << "tick " << t;
    }
    while (!tickEnters(l.redispatchStep()) && a().ticks() < 1000) EXPECT_EQ(litLadderLamps(), lit);
    // The redispatch tick runs the up step too, which adds the next rung up, the one just given up
    // by the share.
    EXPECT_EQ(litLadderLamps(), std::string(c.kept) + " " + c.nextUp + " " + dark);
  }
}

TEST_F(Share, SharingAgainAndAgainWalksDownToTheFirstRungThatDoesNotShare) {
  struct Case {
    Ladder side;
    std::vector<std::pair<int, int>> keptAndGames;
  };
  const Case cases[] = {
      {Ladder::left, {{20000, 20}, {10000, 10}, {5000, 5}, {2000, 3}}},
      {Ladder::right, {{25000, 25}, {12000, 13}, {6000, 6}, {3000, 3}}},
  };
  for (const Case& c : cases) {
    const auto& l = ladder(c.side);
    SCOPED_TRACE(l.side);
    freshMachine();
    // An armed bonus would end the visit at the top rung before it could be shared.
    a().bonus_links_aktiv = a().bonus_rechts_aktiv = 0;
    a().sonderspiele = kMoneyBias;
    enterWith(l.riskEntry, l.topRung().value);
    // The risk entry runs here and opens the share button for the top rung; the press below relies
    // on that.
    m.tick();
    int games = 0;
    for (const auto& [kept, paid] : c.keptAndGames) {
      SCOPED_TRACE(kept);
      tkvClick_teilen(a());
      ASSERT_TRUE(m.runUntil(l.shareStep(), 10));
      // The longest share, 25 games, takes 16 + 5 * 25 = 141 ticks after its first, within the
      // limit.
      ASSERT_TRUE(m.runUntil(l.redispatchStep(), 200));
      games += paid;
      EXPECT_EQ(a().risiko_vorgabe, kept);
      // The sum runs over all shares so far. From 40000 down to 2000 it is 20 + 10 + 5 + 3 = 38
      // games, the whole difference.
      EXPECT_EQ(a().sonderspieleValue(), games);
    }
    EXPECT_EQ(a().button_teilen, 0);
    // The button is closed at a rung that does not share, so this press must leave no request
    // behind.
    tkvClick_teilen(a());
    EXPECT_EQ(a().risiko_teilen, 0);
  }
}

TEST_F(Share, ARequestOnARungThatDoesNotShareIsDroppedWithOneWarning) {
  a().risiko_stufe = 5;
  a().button_risiko = a().button_stop = 1;
  a().risiko_teilen = 1;
  enterWith(305, 2000);
  const State start = a();
  ::testing::internal::CaptureStderr();
  m.tick();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "kwiba: ladder_left_share: risiko_vorgabe 2000 is no rung of the left ladder that shares; the request is "
            "dropped and nothing is paid\n");
  // The drop costs no tick: the redispatch and the up step of stage 5 follow the share step at
  // once.
  EXPECT_EQ(entered(), (std::vector<int>{305, 282, 253}));
  // Stage, counter, buttons and games stay as they were; clearing the request keeps the next poll
  // from jumping back here.
  EXPECT_EQ(changedFields(start, a()), std::vector<std::string>{"risiko_teilen"});
  m.ticks(3);
  EXPECT_EQ(entered(), std::vector<int>{256});  // the cycle goes on on its rung
}

TEST_F(Share, ARiskResultAskedForWithADroppedRequestIsStillCarriedOut) {
  a().risiko_teilen = 1;
  a().risiko_gewonnen = 1;
  enterWith(835, 3000);
  ::testing::internal::CaptureStderr();
  m.tick();
  const std::string warning = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1);
  // The dropped share leaves risiko_gewonnen alone, so the poll in up step 783 finds it in the
  // same tick and goes on to the win at 813.
  EXPECT_EQ(entered(), (std::vector<int>{835, 812, 783, 813}));
}

TEST_F(Share, AValueWithoutARungIsDroppedByTheShareAndEndsAtTheLoss) {
  a().risiko_teilen = 1;
  enterWith(835, 7000);
  ::testing::internal::CaptureStderr();
  m.tick();
  // Two lookups fail in turn: the share finds no rung to share and passes on to the redispatch,
  // which finds no rung at all and chooses the loss.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "kwiba: ladder_right_share: risiko_vorgabe 7000 is no rung of the right ladder that shares; the request "
            "is dropped and nothing is paid\n"
            "kwiba: ladder_right_redispatch: risiko_vorgabe 7000 is no rung of the right ladder; the visit ends at "
            "the loss, unpaid\n");
  EXPECT_EQ(entered(), (std::vector<int>{835, 812, 825}));
  EXPECT_EQ(a().risiko_teilen, 0);
  // The loss runs to its end and play returns to the top of the round without the machine
  // reporting a fault.
  EXPECT_TRUE(m.runUntil(steps::round_top, 20));
  EXPECT_EQ(a().fault(), "");
}

}  // namespace
}  // namespace kwiba
