// The win rows, the feature check and the decision table: single cases of the rules, the outcome counts
// over all 13,824 stop combinations in each mode, and the wiring of the steps into play.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base_game/win_evaluation.hpp"
#include "base_game_fixture.hpp"
#include "engine/entry_steps.hpp"

namespace kwiba {
namespace {

using testing::BaseGame;
using testing::contains;

// Rows as they would stand: w1 w2 left, w3 w4 right, w5 middle.
State rows(std::string_view w1, std::string_view w2, std::string_view w3, std::string_view w4, std::string_view w5,
           std::string_view feld = "0", int specialGames = 0) {
  // Only what the evaluation reads is filled in. No positions are set, so these states may hold
  // rows that no stop of the reels can show.
  State s;
  s.w1 = w1;
  s.w2 = w2;
  s.w3 = w3;
  s.w4 = w4;
  s.w5 = w5;
  // The default "0" is an odd field. On "gold" the special games win even without a symbol win.
  s.feld = feld;
  s.sonderspiele = kMoneyBias + specialGames;
  return s;
}

// What one evaluation leaves behind: the step play jumps to, or 0 for no win, then risiko_vorgabe,
// risikoleiter, blinken and the two jackpot raise requests.
struct Outcome {
  int target, value, code;
  std::string blink;
  int raiseL, raiseR;
};

// Takes the state by value, because the evaluation writes its results into it; the caller's rows
// stay as they were and can be used again.
Outcome evaluate(State s) {
  // Has to run before the return, since the fields gathered there are its results.
  int target = win_evaluation_target(s);
  return {target, s.risiko_vorgabe, s.risikoleiter, s.blinken, s.jackpot_L_up, s.jackpot_R_up};
}

TEST(WinEvaluation, TheRulesCaseByCase) {
  struct Case {
    const char* name;
    State state;
    Outcome expected;
  };
  // A crown in the middle stands in for a line symbol: left 70 over 30 with right 30 over 70 makes
  // a line of 70 and one of 30, and the 70 counts. A left row may pair with right row 3, as in the
  // 50 through 50g, or with row 4, as in the 90. In the case of texts that resemble the names, the
  // explicit length 6 keeps the NUL inside the view; without it the text would equal krone and
  // win.
  const Case cases[] = {
      {"no win", rows("30", "50", "40", "90", "150"), {0, 0, 0, "", 0, 0}},
      {"middle crown alone", rows("30", "50", "40", "90", "krone"), {steps::draw_lower_left, 30, 1, "1", 0, 0}},
      {"middle crown_s alone", rows("30", "50", "40", "90", "krone_s"), {steps::draw_lower_right, 40, 2, "1", 0, 0}},
      {"middle 50g alone", rows("30", "50", "40", "90", "50g"), {steps::draw_lower_middle, 50, 3, "1", 0, 0}},
      {"lines of 30 and 70: the higher stands",
       rows("70", "30", "30", "70", "krone"), {steps::draw_lower_left_hit, 70, 0, "70", 0, 0}},
      {"a line of 370 on the crown_s", rows("370", "50", "90", "370", "krone_s"), {steps::draw_lower_right_hit, 370, 0, "370", 0, 0}},
      {"a line of 50 through 50g", rows("50", "30", "50", "40", "50g"), {steps::draw_lower_middle, 50, 3, "50", 0, 0}},
      {"a line of 90", rows("90", "40", "30", "90", "90"), {steps::draw_lower_right_hit, 90, 0, "90", 0, 0}},
      {"101010 with one left crown and right row 3 only: no crown rule",
       rows("krone", "30", "krone", "50", "101010"), {steps::draw_lower_left, 30, 1, "1", 0, 0}},
      {"crown, one left, row 4 only: START draw left",
       rows("30", "krone", "40", "krone", "krone"), {steps::draw_start_left, 1, 6, "krone", 1, 0}},
      {"crown, one left, row 3 only: START draw right",
       rows("krone", "30", "krone", "40", "krone"), {steps::draw_start_right, 1, 7, "krone", 0, 1}},
      {"crown, both left, row 4 only", rows("krone", "krone", "40", "krone", "krone"), {steps::ladder_middle_climb, 4000, 5, "krone", 1, 0}},
      {"crown, both left, row 3 only", rows("krone", "krone", "krone", "40", "krone"), {steps::ladder_middle_climb, 4000, 5, "krone", 0, 1}},
      {"crown, one left, both rows", rows("krone", "70", "krone", "krone", "krone"), {steps::ladder_middle_climb, 4000, 5, "krone", 0, 0}},
      {"crown everywhere", rows("krone", "krone", "krone", "krone", "krone"), {steps::crown_win_right, 2, 12, "krone", 0, 0}},
      {"crown_s, row 4 only", rows("krone", "krone", "30", "krone", "krone_s"), {steps::draw_big, 1, 8, "krone", 1, 0}},
      {"crown_s, one left, row 3 only", rows("krone", "50", "krone", "30", "krone_s"), {steps::draw_big, 1, 8, "krone", 0, 1}},
      {"crown_s, one left, both rows", rows("90", "krone", "krone", "krone", "krone_s"), {steps::draw_big, 1, 8, "krone", 0, 0}},
      {"crown_s everywhere", rows("krone", "krone", "krone", "krone", "krone_s"), {steps::crown_win_left, 2, 11, "krone", 0, 0}},
      {"101010 and four crowns", rows("krone", "krone", "krone", "krone", "101010"), {steps::jackpot_win_left, 2, 9, "krone", 0, 0}},
      {"50g and four crowns", rows("krone", "krone", "krone", "krone", "50g"), {steps::jackpot_win_right, 2, 10, "krone", 0, 0}},
      {"special games, no symbol win, gold field: 370 and 30 pending",
       rows("30", "50", "40", "90", "150", "gold", 3), {steps::ladder_right_climb, 370, 0, "1", 0, 0}},
      {"special games, a line of 70 on an odd field", rows("70", "30", "30", "70", "70", "0", 3), {steps::ladder_right_climb, 370, 0, "70", 0, 0}},
      {"special games, a middle special", rows("30", "50", "40", "90", "krone", "0", 9), {steps::ladder_middle_climb, 400, 0, "1", 0, 0}},
      {"special games, 50g keeps code 3", rows("30", "50", "40", "90", "50g", "0", 1), {steps::ladder_middle_climb, 400, 3, "1", 0, 0}},
      {"ten special games: the 4.00 win", rows("30", "50", "40", "90", "150", "gold", 10), {steps::win_4_euro_pay, 400, 0, "1", 0, 0}},
      {"special games, no win on an odd field", rows("30", "50", "40", "90", "150", "0", 5), {0, 0, 0, "", 0, 0}},
      {"texts that only resemble the names win nothing",
       rows("krone_", std::string_view("krone\0", 6), "kron", "kronenkrone", "50 "), {0, 0, 0, "", 0, 0}},
      {"special games and a crown feature", rows("30", "krone", "40", "krone", "krone", "gold", 5), {steps::draw_start_left, 1, 6, "krone", 1, 0}},
  };
  // The checks are not fatal and carry the case name, so one run lists every rule that has
  // changed.
  for (const Case& c : cases) {
    Outcome o = evaluate(c.state);
    EXPECT_EQ(o.target, c.expected.target) << c.name;
    EXPECT_EQ(o.value, c.expected.value) << c.name;
    EXPECT_EQ(o.code, c.expected.code) << c.name;
    EXPECT_EQ(o.blink, c.expected.blink) << c.name;
    EXPECT_EQ(o.raiseL, c.expected.raiseL) << c.name;
    EXPECT_EQ(o.raiseR, c.expected.raiseR) << c.name;
  }
}

TEST(WinEvaluation, SecondValueAndOwedWinAreSetOnlyWhereTheyBelong) {
  // Four special games and a gold field without a symbol win: 370 goes to the ladder at once and
  // the 30 waits in risiko_vorgabe2.
  State split = rows("30", "50", "40", "90", "150", "gold", 4);
  split.risiko_vorgabe2 = 0;
  win_evaluation_target(split);
  EXPECT_EQ(split.risiko_vorgabe2, 30);
  EXPECT_EQ(split.win_4_euro, 0);

  // A middle crown sends the 4.00 to the middle ladder in one piece, so no second value may stay
  // pending.
  State middle = rows("30", "50", "40", "90", "krone", "0", 4);
  middle.risiko_vorgabe2 = 30;  // a leftover is cleared when 4.00 goes elsewhere
  win_evaluation_target(middle);
  EXPECT_EQ(middle.risiko_vorgabe2, 0);

  // The crown feature takes play elsewhere, so the 4.00 of the special game is noted as owed in
  // win_4_euro. The same rows without a special game owe nothing.
  State feature = rows("krone", "krone", "krone", "krone", "krone", "0", 1);
  win_evaluation_target(feature);
  EXPECT_EQ(feature.win_4_euro, 1);
  State featureWithout = rows("krone", "krone", "krone", "krone", "krone");
  win_evaluation_target(featureWithout);
  EXPECT_EQ(featureWithout.win_4_euro, 0);

  State raised = rows("30", "50", "40", "90", "150");
  // The rows win nothing, so the request that is still there afterwards can only be the one set
  // here.
  raised.jackpot_L_up = 1;  // only the raises clear a request
  win_evaluation_target(raised);
  EXPECT_EQ(raised.jackpot_L_up, 1);
}

TEST(WinFeatureCheck, TheThreeFeatures) {
  State ultra = rows("30", "50", "40", "90", "310", "0", 2);
  ultra.ultra_sonderspiele = 1;
  EXPECT_EQ(win_feature_target(ultra), steps::reel_step);
  // The ultra flag stays set, but with no special game held the reel step is not offered.
  ultra.sonderspiele = kMoneyBias;
  EXPECT_EQ(win_feature_target(ultra), 0);

  // Two right crowns and 50g in the middle, without two crowns on the left, arm the star risk. The
  // check itself sets kwiba_risk.
  State arm = rows("krone", "30", "krone", "krone", "50g");
  EXPECT_EQ(win_feature_target(arm), steps::star_risk_arm);
  EXPECT_EQ(arm.kwiba_risk, 1);
  State armedAlready = rows("krone", "30", "krone", "krone", "50g");
  armedAlready.kwiba_risk = 1;
  EXPECT_EQ(win_feature_target(armedAlready), 0);
  // A target of 0 from the feature check passes the same rows on to the evaluation, where the 50g
  // wins its ordinary 50.
  EXPECT_EQ(evaluate(armedAlready).target, steps::draw_lower_middle);  // then 50, code 3
  // Four crowns with 50g are left to the evaluation, which sends them to jackpot_win_right.
  State bothLeft = rows("krone", "krone", "krone", "krone", "50g");
  EXPECT_EQ(win_feature_target(bothLeft), 0);

  State end = rows("30", "50", "70", "40", "50g", "0", 12);
  end.kwiba_risk = 1;
  EXPECT_EQ(win_feature_target(end), steps::star_risk_end);
  // The same rows with the flag taken away: the end of the star risk needs it armed.
  end.kwiba_risk = 0;
  EXPECT_EQ(win_feature_target(end), 0);
}

TEST(WinRowsRead, TheRowsAndTheFieldFromThePositions) {
  State s;
  // The win rows show the position plus 2 and plus 3, folded at 24. Left 22 therefore reads
  // indexes 0 and 1, right 0 reads 2 and 3, and the middle, with one win row, reads 16 + 2 = 18.
  setReelPosition(s, Reel::left, 22);
  setReelPosition(s, Reel::right, 0);
  setReelPosition(s, Reel::middle, 16);
  // Set so that the check below shows the read clearing it.
  s.sonderspiele_blinken = 1;
  win_rows_read(s);
  EXPECT_EQ(s.w1, "krone");  // index 0
  EXPECT_EQ(s.w2, "krone");  // index 1
  EXPECT_EQ(s.w3, "30");     // index 2
  EXPECT_EQ(s.w4, "70");     // index 3
  EXPECT_EQ(s.w5, "101010"); // index 18
  EXPECT_EQ(s.feld, "gold");
  EXPECT_EQ(s.sonderspiele_blinken, 0);
  // One stop further on, index 19 carries no gold. The field belongs to the position of the middle
  // reel, so it has to be read again with the rows.
  setReelPosition(s, Reel::middle, 17);
  win_rows_read(s);
  EXPECT_EQ(s.feld, "0");
}

// Every stop combination in one mode: where step 98 or 99 sends play, with what value.
struct Tally {
  std::map<int, int> targets;                    // first target of 98 or 99; 0 for no win
  std::map<std::pair<int, int>, int> withValue;  // (target, risiko_vorgabe)
  std::map<std::pair<int, int>, int> afterReelStep;
  int pendingThirty = 0, raisesL = 0, raisesR = 0;
};

// Runs all 24 x 24 x 24 = 13,824 stops through the same calls that steps 97 to 99 make, without a
// machine or a scene.
Tally tallyAll(int specialGames, int ultra, int kwibaRisk) {
  Tally t;
  for (int l = 0; l < 24; ++l)
    for (int m = 0; m < 24; ++m)
      for (int r = 0; r < 24; ++r) {
        // A new state for each combination. The evaluation does not clear jackpot raise requests,
        // so a shared state would count one raise again and again.
        State s;
        s.sonderspiele = kMoneyBias + specialGames;
        s.ultra_sonderspiele = ultra;
        s.kwiba_risk = kwibaRisk;
        setReelPosition(s, Reel::left, l);
        setReelPosition(s, Reel::middle, m);
        setReelPosition(s, Reel::right, r);
        win_rows_read(s);
        // The order of play: step 98 checks the features first, and step 99 evaluates only if none
        // was found. Asking the evaluation first would hide star_risk_arm behind the ordinary 50g
        // win.
        int target = win_feature_target(s);
        if (target == 0) target = win_evaluation_target(s);
        ++t.targets[target];
        ++t.withValue[{target, s.risiko_vorgabe}];
        // A comparison adds 1 or 0. These three counts are taken before the reel step below
        // evaluates the same state a second time.
        t.pendingThirty += s.risiko_vorgabe2 == 30;
        t.raisesL += s.jackpot_L_up;
        t.raisesR += s.jackpot_R_up;
        if (target == steps::reel_step) {
          // The reel step as it hands back: the middle reel one symbol on, then win_evaluation.
          s.step_risiko_mitte = 1;
          // Moving the reel renews zufall_2b, which the next two lines use as index, so it has to
          // come first. The left and right rows have not moved and keep their values.
          setReelPosition(s, Reel::middle, s.pos_2 - 1);
          s.w5 = s.walze_2[static_cast<std::size_t>(s.zufall_2b)];
          s.feld = s.feld_mitte[static_cast<std::size_t>(s.zufall_2b)];
          const int after = win_evaluation_target(s);
          ++t.afterReelStep[{after, s.risiko_vorgabe}];
        }
      }
  return t;
}

// These counts hold with and without special games, as long as the star risk is not armed. at()
// throws for a target that never came up, so a missing feature fails the test instead of reading
// as 0.
void expectCrownFeatures(const Tally& t) {
  EXPECT_EQ(t.targets.at(steps::draw_big), 32);
  // One right stop shows two crowns and one middle stop shows the 50g. Of the 24 left stops, the
  // one with two crowns goes to jackpot_win_right, which leaves 23.
  EXPECT_EQ(t.targets.at(steps::star_risk_arm), 23);
  EXPECT_EQ(t.targets.at(steps::draw_start_left), 10);
  EXPECT_EQ(t.targets.at(steps::draw_start_right), 10);
  for (int top : {steps::jackpot_win_left, steps::jackpot_win_right, steps::crown_win_left, steps::crown_win_right})
    EXPECT_EQ(t.targets.at(top), 1) << top;
}

TEST(WinOutcomes, WithoutSpecialGames) {
  const Tally t = tallyAll(0, 0, 0);
  // All counts add up to 13,824: 10,464 without a win, 3,281 on the ladders and lower draws, and
  // 79 in the crown features. A rule that moves combinations must keep this sum.
  EXPECT_EQ(t.targets.at(0), 10464);
  EXPECT_EQ(t.targets.at(steps::draw_lower_left), 1827);
  EXPECT_EQ(t.targets.at(steps::draw_lower_middle), 840);
  EXPECT_EQ(t.targets.at(steps::draw_lower_right), 482);
  // The 72 are made up of the three values below: 48 + 12 + 12. The right hit splits the same way
  // into 24 + 12 + 12.
  EXPECT_EQ(t.targets.at(steps::draw_lower_left_hit), 72);
  EXPECT_EQ(t.withValue.at({steps::draw_lower_left_hit, 70}), 48);
  EXPECT_EQ(t.withValue.at({steps::draw_lower_left_hit, 150}), 12);
  EXPECT_EQ(t.withValue.at({steps::draw_lower_left_hit, 310}), 12);
  EXPECT_EQ(t.targets.at(steps::draw_lower_right_hit), 48);
  EXPECT_EQ(t.withValue.at({steps::draw_lower_right_hit, 90}), 24);
  EXPECT_EQ(t.withValue.at({steps::draw_lower_right_hit, 180}), 12);
  EXPECT_EQ(t.withValue.at({steps::draw_lower_right_hit, 370}), 12);
  EXPECT_EQ(t.targets.at(steps::ladder_middle_climb), 12);
  EXPECT_EQ(t.withValue.at({steps::ladder_middle_climb, 4000}), 12);
  expectCrownFeatures(t);
  EXPECT_EQ(t.raisesL, 22);
  EXPECT_EQ(t.raisesR, 22);
  // No win, six ladder and draw targets and the eight crown features make 15, so a new target is
  // noticed even if the counts above still hold.
  EXPECT_EQ(t.targets.size(), 15u);  // nothing else
}

TEST(WinOutcomes, WithTheStarRiskArmed) {
  const Tally t = tallyAll(0, 0, 1);
  EXPECT_EQ(t.targets.at(steps::star_risk_end), 192);
  // Compared with 840 unarmed, 192 combinations now end the star risk and the 23 that would have
  // armed it win their 50 instead: 840 - 192 + 23 = 671.
  EXPECT_EQ(t.targets.at(steps::draw_lower_middle), 671);
  EXPECT_EQ(t.targets.count(steps::star_risk_arm), 0u);
}

TEST(WinOutcomes, WithOneToNineSpecialGames) {
  // Both ends of the range; from ten on the 4.00 is paid directly.
  for (int held : {1, 9}) {
    const Tally t = tallyAll(held, 0, 0);
    EXPECT_EQ(t.targets.at(0), 6016) << held;
    EXPECT_EQ(t.targets.at(steps::ladder_right_climb), 5504) << held;
    EXPECT_EQ(t.withValue.at({steps::ladder_right_climb, 370}), 5504) << held;
    // As many as go to the right ladder: each 4.00 sent there is split into 370 at once and 30
    // pending.
    EXPECT_EQ(t.pendingThirty, 5504) << held;
    EXPECT_EQ(t.targets.at(steps::ladder_middle_climb), 2225) << held;
    // The other 12 are the crown feature worth 4000, the same as without special games, and 2213 +
    // 12 = 2225.
    EXPECT_EQ(t.withValue.at({steps::ladder_middle_climb, 400}), 2213) << held;
    EXPECT_EQ(t.withValue.at({steps::ladder_middle_climb, 4000}), 12) << held;
    EXPECT_EQ(t.targets.count(steps::win_4_euro_pay), 0u);
    expectCrownFeatures(t);
  }
}

TEST(WinOutcomes, WithTenOrMoreSpecialGames) {
  const Tally t = tallyAll(10, 0, 0);
  // The 5504 combinations that climbed the right ladder with fewer games are now paid at once, so
  // no 30 is left pending. The other counts do not change.
  EXPECT_EQ(t.targets.at(steps::win_4_euro_pay), 5504);
  EXPECT_EQ(t.targets.count(steps::ladder_right_climb), 0u);
  EXPECT_EQ(t.pendingThirty, 0);
  EXPECT_EQ(t.targets.at(steps::ladder_middle_climb), 2225);
  EXPECT_EQ(t.targets.at(0), 6016);
  expectCrownFeatures(t);
}

TEST(WinOutcomes, InUltraSpecialGames) {
  const Tally t = tallyAll(3, 1, 0);
  // Two middle stops with any left and right stop: 2 x 24 x 24 = 1152.
  EXPECT_EQ(t.targets.at(steps::reel_step), 1152);
  EXPECT_EQ(t.afterReelStep.size(), 1u);
  // One entry for all of them: the reel step brings a middle special into the win row each time,
  // and the 4.00 goes to the middle ladder.
  EXPECT_EQ(t.afterReelStep.at({steps::ladder_middle_climb, 400}), 1152);
  // Paid directly although only three games are held. Of the 1152 reel steps 8 come out of this
  // count, 5504 - 5496, and 1144 out of the games without a win, 6016 - 4872.
  EXPECT_EQ(t.targets.at(steps::win_4_euro_pay), 5496);
  EXPECT_EQ(t.targets.at(steps::ladder_middle_climb), 2225);
  EXPECT_EQ(t.targets.at(0), 4872);
  expectCrownFeatures(t);
}

// The steps in play: a game's tick of 97-99 and the jump out of 99.
using WinSteps = BaseGame;

TEST_F(WinSteps, ALineOfSeventyJumpsToTheLeftHitInTheTickOfTheEvaluation) {
  a().start_automatik = 1;
  // Left 70 over 30, right 30 over 70, middle crown: w5 index 14 is the crown, so the middle stops at 12.
  queueStops(testing::stopShowing(a().walze_1, "70", "30"), testing::stopShowing(a().walze_3, "30", "70"), 12);
  ASSERT_TRUE(m.runUntil(97, 200));
  EXPECT_EQ(a().w5, "krone");
  // Step 98 finds no feature and takes a tick of its own; the evaluation and its jump then share
  // the next one.
  m.tick();
  EXPECT_EQ(entered(), std::vector<int>{98});
  m.tick();
  EXPECT_EQ(entered(), (std::vector<int>{99, steps::draw_lower_left_hit}));
  // The middle crown completes both lines, 70 and 30, and the higher one is kept.
  EXPECT_EQ(a().risiko_vorgabe, 70);
  EXPECT_EQ(a().blinken, "70");
  EXPECT_EQ(a().button_stop, 0);
}

TEST_F(WinSteps, TheStarRiskIsArmedFromStepNinetyEight) {
  a().start_automatik = 1;
  // Middle 50g at index 6 (stop 4), both right rows crowns (stop 22), left 30 over 50.
  queueStops(testing::stopShowing(a().walze_1, "30", "50"), 22, 4);
  ASSERT_TRUE(m.runUntil(98, 200));
  // The jump happens in the tick of step 98, so step 99 does not evaluate these rows and the 50g
  // does not win its 50 as well.
  EXPECT_EQ(entered(), (std::vector<int>{98, steps::star_risk_arm}));
  EXPECT_EQ(a().kwiba_risk, 1);
}

TEST_F(WinSteps, AGameWithoutAWinRunsOnIntoTheNoWinLights) {
  a().start_automatik = 1;
  // Left and right both show a 30, but the middle symbol at index 6 + 2 = 8 does not join them, so
  // this is a near miss and not merely unlike rows.
  queueStops(testing::stopShowing(a().walze_1, "30", "50"), testing::stopShowing(a().walze_3, "30", "90"), 6);
  ASSERT_TRUE(m.runUntil(99, 200));
  // Without a win step 99 makes no jump, and play goes on to step 100 with the next tick.
  EXPECT_EQ(entered(), std::vector<int>{99});
  EXPECT_EQ(a().risiko_vorgabe, 0);
  EXPECT_EQ(a().blinken, "");
  m.tick();
  EXPECT_EQ(entered(), std::vector<int>{100});
}

}  // namespace
}  // namespace kwiba
