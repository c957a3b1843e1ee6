// The climb: a value that comes to a ladder lights its rungs from the bottom up, one every four ticks,
// until its own rung is lit, and enters the risk. It only shows: it polls no press, writes no enable
// and no flag, and stops no sound.

#include "ladders/ladder_phases.hpp"
#include "ladders/lamp_groups.hpp"

namespace kwiba::ladders {
namespace {

constexpr int kPendingSecondValue = 30;  // owed to the left ladder in `risiko_vorgabe2`

void climbStart(Automat& a, const RiskLadder& l) {
  // Rung 1 needs no climb; the risk entry lights it.
  if (a.risiko_vorgabe == l.rung(1).value) a.jump(l.climbEndStep());
  lamps_dark(a, LampGroup::ladder_lamps_dark);
  if (l.showsPendingValue && a.risiko_vorgabe2 == kPendingSecondValue)
    light(a, riskLadder(Ladder::left).lampOf(kPendingSecondValue));
}

void climbRung(Automat& a, const RiskLadder& l, int stage) {
  a.play(climbSound(stage));
  for (int k = 1; k <= l.rungCount; ++k) a.scene.setLamp(l.lamps().rung(k), k <= stage);
  // The value's own rung shows from the first rung on.
  if (const int target = l.stageOf(a.risiko_vorgabe)) light(a, l.lamps().rung(target));
}

// A value that is no rung passes every check and climbs all rungs; the risk entry tells of it.
void climbCheck(Automat& a, const RiskLadder& l, int stage) {
  if (a.risiko_vorgabe == l.rung(stage).value) a.jump(l.climbEndStep());
}

}  // namespace

void install_ladder_climb(Program& p, const RiskLadder& l) {
  const Phase climb = p.phase(l.names.climb, l.climbEntry);
  auto offset = [&l](int step) { return step - l.climbEntry; };
  climb.at(0, [&l](Automat& a) { climbStart(a, l); });
  for (int stage = 1; stage <= l.rungCount; ++stage) {
    climb.at(offset(l.climbStep(stage)), [&l, stage](Automat& a) { climbRung(a, l, stage); });
    // Each rung's check comes three ticks after it lights; the top rung has none.
    if (stage >= 2 && stage < l.rungCount)
      climb.at(offset(l.climbStep(stage) + 3), [&l, stage](Automat& a) { climbCheck(a, l, stage); });
  }
  if (l.climbHasEndStep) {
    // The risk entry lies elsewhere: the top rung's place and the end step both jump there.
    auto toRisk = [&l](Automat& a) { a.jump(l.riskEntry); };
    climb.at(offset(l.climbStep(l.rungCount) + 3), toRisk);
    p.phase(l.names.climbEnd, l.climbEndStep()).at(0, toRisk);
  }
}

}  // namespace kwiba::ladders
