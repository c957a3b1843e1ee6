/*
 * Stops a reel at a random position, or sends the left one spinning again.
 */
#include "base_game/reel_stops.hpp"

#include "engine/entry_steps.hpp"

namespace kwiba {

void reel_stop(Automat& a, Reel reel) {
  reel_symbols_build(a, reel, reelStopFromRandom(a.random()));
  a.play(assets::Sound::walzen_stop);
}

void respin_left_reel(Automat& a) {
  // At 1, the second pass takes no stake and grants no further re-spin.
  a.neustart_anzahl = 1;
  a.button_start = 0;
  reel_spin_show(a, Reel::left);
  a.jump(steps::spin_respin);
}

}  // namespace kwiba
