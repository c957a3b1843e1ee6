// Step 34, the gate of the round: refill the coin store, idle, or run on into the next game.

#include "base_game/game_money.hpp"
#include "base_game/install_base_game.hpp"
#include "engine/entry_steps.hpp"

namespace kwiba {
namespace {

void round_top_gate(Automat& a) {
  a.start_game = 0;
  if (a.muenzspeicherValue() < kGameStake)
    a.jump(steps::coin_store_refill);  // also while idle
  else if (a.start_automatik == 0)
    a.jump(steps::round_top);
  // Otherwise the next tick enters spin_start.
}

}  // namespace

void install_round_top_gate(Program& p) { p.phase("round_top_gate").at(0, round_top_gate); }

}  // namespace kwiba
