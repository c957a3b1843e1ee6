// The loss: a lost risk blinks the zero lamp four times, leaves it lit and ends the visit at round_top
// without paying; the value stays in `risiko_vorgabe`. A loss on the top rung arms the bonus.

#include "engine/entry_steps.hpp"
#include "ladders/ladder_phases.hpp"
#include "ladders/lamp_groups.hpp"

namespace kwiba::ladders {
namespace {

void lossStep(Automat& a, const RiskLadder& l) {
  a.stopAllSounds();
  a.setButtons({.start = 0, .stop = 0, .risiko = 0, .teilen = 0});
  a.start_blinken = 0;
  if (l.bonus && a.risiko_vorgabe == l.topRung().value) a.*l.bonus = 1;
  lamps_dark(a, LampGroup::ladder_own_lamps_dark, l.ladder);
}

}  // namespace

void install_ladder_loss(Program& p, const RiskLadder& l) {
  const Phase loss = p.phase(l.names.loss, l.lossStep());
  const int zero = l.lamps().zero;
  loss.at(0, [&l](Automat& a) { lossStep(a, l); });
  loss.at(1, [zero](Automat& a) {
    a.play(assets::Sound::verloren);
    a.scene.setLamp(zero, true);
  });
  for (int i = 2; i <= 7; ++i) loss.at(i, [zero, lit = i % 2 == 1](Automat& a) { a.scene.setLamp(zero, lit); });
  loss.at(8, [](Automat& a) { a.jump(steps::round_top); });
}

}  // namespace kwiba::ladders
