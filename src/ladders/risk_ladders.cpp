#include "ladders/risk_ladders.hpp"

#include "core/entry_steps.hpp"

namespace kwiba::ladders {
namespace {

constexpr int kRightOfLeft = 530;  // every step of the right ladder lies this far after its left twin
constexpr int kClimbToRisk = 37;   // a side climb's risk entry follows its top rung's climb step by 4 ticks
constexpr int kMiddleClimbEnd = 36;  // the middle climb's end step, after steps that are never played

const RiskLadder kLeft = {
    Ladder::left, "left",
    {"ladder_left_climb", "", "ladder_left_risk", "ladder_left_cycle_up", "ladder_left_cycle_zero",
     "ladder_left_redispatch", "ladder_left_win", "ladder_left_loss", "ladder_left_share", "ladder_left_take",
     "ladder_left_share_pay", "ladder_left_take_coins", "ladder_left_take_games"},
    steps::ladder_left_climb, steps::ladder_left_climb + kClimbToRisk, 9,
    {{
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
    &State::risiko_automatik_links, &State::bonus_links_aktiv, 40001, 0, 10000, steps::draw_start_left,
    steps::ladder_left_bonus, true, false, false, false, false, true,
    {30, 70, 150, 310}, 370, 2000, 4, true,
};

const RiskLadder kRight = {
    Ladder::right, "right",
    {"ladder_right_climb", "", "ladder_right_risk", "ladder_right_cycle_up", "ladder_right_cycle_zero",
     "ladder_right_redispatch", "ladder_right_win", "ladder_right_loss", "ladder_right_share", "ladder_right_take",
     "ladder_right_share_pay", "ladder_right_take_coins", "ladder_right_take_games"},
    steps::ladder_right_climb, steps::ladder_right_climb + kClimbToRisk, 9,
    {{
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
    &State::risiko_automatik_rechts, &State::bonus_rechts_aktiv, 50001, 0, 12000, steps::draw_start_right,
    steps::ladder_right_bonus, true, false, true, false, false, true,
    {40, 90, 180, 370}, 370, 3000, 4, false,
};

const RiskLadder kMiddle = {
    Ladder::middle, "middle",
    {"ladder_middle_climb", "ladder_middle_climb_end", "ladder_middle_risk", "ladder_middle_cycle_up",
     "ladder_middle_cycle_zero", "ladder_middle_redispatch", "ladder_middle_win", "ladder_middle_loss", "",
     "ladder_middle_take", "", "ladder_middle_take_coins", "ladder_middle_take_games"},
    steps::ladder_middle_climb, steps::ladder_middle_risk, 5,
    {{
        {50, 100, 0, 0, 0, 0},
        {100, 200, 0, 0, 0, 0},
        {200, 400, 0, 0, 0, 0},
        {400, 4000, 0, 0, 0, 0},
        {4000, 1, kNeverRisked, 0, 0, 0},
    }},
    &State::risiko_automatik_mitte, nullptr, 0, steps::draw_big, 0, 0, 0, false, true, false, true, true, false,
    {50, 100, 200, 400}, 400, 4000, 2, false,
};

static_assert(steps::ladder_right_climb == steps::ladder_left_climb + kRightOfLeft);
static_assert(steps::ladder_right_take == steps::ladder_left_take + kRightOfLeft);

}  // namespace

int RiskLadder::climbEndStep() const { return climbHasEndStep ? climbEntry + kMiddleClimbEnd : riskEntry; }

const Rung* RiskLadder::rungOf(int value) const {
  for (int stage = 1; stage <= rungCount; ++stage)
    if (rung(stage).value == value) return &rung(stage);
  return nullptr;
}

int RiskLadder::stageOf(int value) const {
  const Rung* r = rungOf(value);
  return r ? static_cast<int>(r - rungs.data()) + 1 : 0;
}

int RiskLadder::lampOf(int value) const {
  if (const int stage = stageOf(value)) return lamps().rung(stage);
  if (value == 1 || (topCode != 0 && value == topCode)) return lamps().top;
  if (value == kThirtyGamesCode) return lamps().thirty;
  return -1;
}

int RiskLadder::nextUpLamp(int stage) const { return stage < rungCount ? lamps().rung(stage + 1) : lamps().top; }

const RiskLadder& riskLadder(Ladder ladder) {
  switch (ladder) {
    case Ladder::left: return kLeft;
    case Ladder::right: return kRight;
    case Ladder::middle: return kMiddle;
  }
  return kLeft;
}

}  // namespace kwiba::ladders
