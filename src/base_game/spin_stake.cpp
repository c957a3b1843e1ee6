// Steps 47, 49, 51 and 53: the stake of a game, 10 a step, and the game count.

#include "base_game/game_money.hpp"
#include "base_game/install_base_game.hpp"
#include "engine/entry_steps.hpp"

namespace kwiba {
namespace {

// A re-spin's second pass takes no stake and counts no game; an ultra special game is free but counted.
void spin_stake(Automat& a) {
  if (a.neustart_anzahl == 0 && a.ultra_sonderspiele == 0) a.muenzspeicher -= kStakeStep;
}

}  // namespace

void install_spin_stake(Program& p) {
  const Phase stake = p.phase("spin_stake");
  stake.at(0, [](Automat& a) {
    spin_stake(a);
    if (a.neustart_anzahl == 0) a.spiele += 1;
  });
  for (int offset : {2, 4, 6}) stake.at(offset, spin_stake);
}

}  // namespace kwiba
