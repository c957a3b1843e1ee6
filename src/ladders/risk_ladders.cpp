/*
 * Holds one constant record per risk ladder and the lookups that turn a value into its rung, stage
 * or lamp. The phase code is written once and reads steps, rungs and flags from the record, so a
 * ladder's behaviour is changed here by data. Stages count from 1 at the bottom, and 0 stands for
 * no rung. A won top rung leaves the value 1, which the end of the win turns into `topCode` or,
 * where that is 0, into a jump to `topExit`.
 */
#include "ladders/risk_ladders.hpp"

#include "engine/entry_steps.hpp"

namespace kwiba::ladders {
namespace {

constexpr int kRightOfLeft = 530;  // every step of the right ladder lies this far after its left twin
constexpr int kClimbToRisk = 37;   // a side climb's risk entry follows its top rung's climb step by 4 ticks
constexpr int kMiddleClimbEnd = 36;  // the middle climb's end step, after steps that are never played

// The rungs, bottom first: value, winResult, riskAbove, shareEnable, shareKept, shareGames.
const RiskLadder kLeft = {
    .ladder = Ladder::left,
    .side = "left",
    .names = {.climb = "ladder_left_climb",
              .climbEnd = "",
              .risk = "ladder_left_risk",
              .cycleUp = "ladder_left_cycle_up",
              .cycleZero = "ladder_left_cycle_zero",
              .redispatch = "ladder_left_redispatch",
              .win = "ladder_left_win",
              .loss = "ladder_left_loss",
              .share = "ladder_left_share",
              .take = "ladder_left_take",
              .sharePay = "ladder_left_share_pay",
              .takeCoins = "ladder_left_take_coins",
              .takeGames = "ladder_left_take_games"},
    .climbEntry = steps::ladder_left_climb,
    .riskEntry = steps::ladder_left_climb + kClimbToRisk,
    .rungCount = 9,
    .rungs = {{
        {30, 70, 0, 0, 0, 0},
        {70, 150, 0, 0, 0, 0},
        {150, 310, 0, 0, 0, 0},
        {310, 2000, 0, 0, 0, 0},
        {2000, 5000, 1, 0, 0, 0},
        {5000, 10000, 2, 1, 2000, 3},
        {10000, 20000, 3, 1, 5000, 5},
        {20000, 40000, 4, 1, 10000, 10},
        {40000, 1, 5, 1, 20000, 20},
    }},
    .level = &State::risiko_automatik_links,
    .bonus = &State::bonus_links_aktiv,
    .topCode = 40001,
    .topExit = 0,
    .startRungValue = 10000,
    .startDraw = steps::draw_start_left,
    .bonusPayout = steps::ladder_left_bonus,
    .shares = true,
    .starRiskRule = false,
    .showsPendingValue = false,
    .climbHasEndStep = false,
    .acceptsTopMarker = false,
    .takesTopRungInUltra = true,
    .coinRungs = {30, 70, 150, 310},
    .coinBound = 370,
    .gamesThreshold = 2000,
    .chunkGames = 4,
    .takeRunsOnIntoWait = true,
};

// A share pays the difference to the rung below in games of 1000: 25000 keeps 12000 and pays 13.
// `shareKept` has to be the next lower rung, because the share also lowers `risiko_stufe` by one.
// The top code 50001 is taken as twelve chunks of 4 games, and the 2001 left rounds to 2, which
// makes 50.
const RiskLadder kRight = {
    .ladder = Ladder::right,
    .side = "right",
    .names = {.climb = "ladder_right_climb",
              .climbEnd = "",
              .risk = "ladder_right_risk",
              .cycleUp = "ladder_right_cycle_up",
              .cycleZero = "ladder_right_cycle_zero",
              .redispatch = "ladder_right_redispatch",
              .win = "ladder_right_win",
              .loss = "ladder_right_loss",
              .share = "ladder_right_share",
              .take = "ladder_right_take",
              .sharePay = "ladder_right_share_pay",
              .takeCoins = "ladder_right_take_coins",
              .takeGames = "ladder_right_take_games"},
    .climbEntry = steps::ladder_right_climb,
    .riskEntry = steps::ladder_right_climb + kClimbToRisk,
    .rungCount = 9,
    .rungs = {{
        {40, 90, 0, 0, 0, 0},
        {90, 180, 0, 0, 0, 0},
        {180, 370, 0, 0, 0, 0},
        {370, 3000, 0, 0, 0, 0},
        {3000, 6000, 1, 0, 0, 0},
        {6000, 12000, 2, 1, 3000, 3},
        {12000, 25000, 3, 1, 6000, 6},
        {25000, 50000, 4, 1, 12000, 13},
        {50000, 1, 5, 1, 25000, 25},
    }},
    .level = &State::risiko_automatik_rechts,
    .bonus = &State::bonus_rechts_aktiv,
    .topCode = 50001,
    .topExit = 0,
    .startRungValue = 12000,
    .startDraw = steps::draw_start_right,
    .bonusPayout = steps::ladder_right_bonus,
    .shares = true,
    .starRiskRule = false,
    .showsPendingValue = true,
    .climbHasEndStep = false,
    .acceptsTopMarker = false,
    .takesTopRungInUltra = true,
    .coinRungs = {40, 90, 180, 370},
    .coinBound = 370,
    .gamesThreshold = 3000,
    .chunkGames = 4,
    .takeRunsOnIntoWait = false,
};

// The zeros and the null `bonus` switch features off: no START offer, no bonus payout, no share,
// which is why the share names may stay empty. With `acceptsTopMarker` a value of 1 may enter the
// cycle directly; it goes to the win step, blinks the top lamp and leaves for `topExit`. Under the
// star-risk rule a win below the top lands on 4000 at once.
const RiskLadder kMiddle = {
    .ladder = Ladder::middle,
    .side = "middle",
    .names = {.climb = "ladder_middle_climb",
              .climbEnd = "ladder_middle_climb_end",
              .risk = "ladder_middle_risk",
              .cycleUp = "ladder_middle_cycle_up",
              .cycleZero = "ladder_middle_cycle_zero",
              .redispatch = "ladder_middle_redispatch",
              .win = "ladder_middle_win",
              .loss = "ladder_middle_loss",
              .share = "",
              .take = "ladder_middle_take",
              .sharePay = "",
              .takeCoins = "ladder_middle_take_coins",
              .takeGames = "ladder_middle_take_games"},
    .climbEntry = steps::ladder_middle_climb,
    .riskEntry = steps::ladder_middle_risk,
    .rungCount = 5,
    .rungs = {{
        {50, 100, 0, 0, 0, 0},
        {100, 200, 0, 0, 0, 0},
        {200, 400, 0, 0, 0, 0},
        {400, 4000, 0, 0, 0, 0},
        {4000, 1, kNeverRisked, 0, 0, 0},
    }},
    .level = &State::risiko_automatik_mitte,
    .bonus = nullptr,
    .topCode = 0,
    .topExit = steps::draw_big,
    .startRungValue = 0,
    .startDraw = 0,
    .bonusPayout = 0,
    .shares = false,
    .starRiskRule = true,
    .showsPendingValue = false,
    .climbHasEndStep = true,
    .acceptsTopMarker = true,
    .takesTopRungInUltra = false,
    .coinRungs = {50, 100, 200, 400},
    .coinBound = 400,
    .gamesThreshold = 4000,
    .chunkGames = 2,
    .takeRunsOnIntoWait = false,
};

// The right record takes its entries from its own step constants, so the build stops if the climb
// or the take loses the fixed distance.
static_assert(steps::ladder_right_climb == steps::ladder_left_climb + kRightOfLeft);
static_assert(steps::ladder_right_take == steps::ladder_left_take + kRightOfLeft);

}  // namespace

// The climb jumps here once the value's own rung is lit. On a side ladder this is the risk entry
// itself; on the middle one it is a step that only jumps on to it.
int RiskLadder::climbEndStep() const { return climbHasEndStep ? climbEntry + kMiddleClimbEnd : riskEntry; }

// Null for a value that is no rung, which includes the marker 1 and the top codes. The pointer
// leads into this record's own `rungs`, and `stageOf` depends on that.
const Rung* RiskLadder::rungOf(int value) const {
  for (int stage = 1; stage <= rungCount; ++stage)
    if (rung(stage).value == value) return &rung(stage);
  return nullptr;
}

int RiskLadder::stageOf(int value) const {
  const Rung* r = rungOf(value);
  // The distance from the first rung gives the stage: 150 on the left ladder is element 2, so
  // stage 3.
  return r ? static_cast<int>(r - rungs.data()) + 1 : 0;
}

int RiskLadder::lampOf(int value) const {
  if (const int stage = stageOf(value)) return lamps().rung(stage);
  // Without the test for 0, a ladder that has no top code would light its top lamp for the value
  // 0.
  if (value == 1 || (topCode != 0 && value == topCode)) return lamps().top;
  // This may be -1 too, on a ladder without such a lamp; `light` passes over it.
  if (value == kThirtyGamesCode) return lamps().thirty;
  return -1;
}

// From stage 8 of a side ladder this is the lamp of rung 9, from stage 9 the top lamp. The
// star-risk rule is applied by the caller.
int RiskLadder::nextUpLamp(int stage) const { return stage < rungCount ? lamps().rung(stage + 1) : lamps().top; }

// The installed steps keep references to these records, so they must have static storage and
// outlive the program they are installed in.
const RiskLadder& riskLadder(Ladder ladder) {
  switch (ladder) {
    case Ladder::left: return kLeft;
    case Ladder::right: return kRight;
    case Ladder::middle: return kMiddle;
  }
  // Reached only by a value outside the enumerators.
  return kLeft;
}

}  // namespace kwiba::ladders
