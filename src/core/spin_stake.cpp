// Steps 47, 49, 51 and 53: the stake of a game, 10 a step, and the game count.

#include "core/entry_steps.hpp"
#include "core/game_money.hpp"
#include "core/install.hpp"

namespace kwiba {
namespace {

// A re-spin's second pass takes no stake and counts no game; an ultra special game is free but counted.
void spin_stake(Automat& a) {
  if (a.neustart_anzahl == 0 && a.ultra_sonderspiele == 0) a.muenzspeicher -= kStakeStep;
}

}  // namespace

void install_spin_stake(Program& p) {
  p.at(steps::spin_stake, "spin_stake", [](Automat& a) {
    spin_stake(a);
    if (a.neustart_anzahl == 0) a.spiele += 1;
  });
  for (int step : {steps::spin_stake + 2, steps::spin_stake + 4, steps::spin_stake + 6}) p.at(step, "spin_stake", spin_stake);
}

}  // namespace kwiba
