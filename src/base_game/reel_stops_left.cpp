// Steps 60-64: the left reel stops and settles; Start offers the re-spin while none was taken.

#include "base_game/install_base_game.hpp"
#include "base_game/reel_stops.hpp"
#include "engine/entry_steps.hpp"

namespace kwiba {

void install_reel_stop_left(Program& p) {
  const Phase stop = p.phase("reel_stop_left");
  stop.at(0, [](Automat& a) { reel_stop(a, Reel::left); });
  stop.at(1, [](Automat& a) {
    const bool offer = a.neustart_anzahl == 0;
    a.button_start = offer ? 1 : 0;
    a.button_stop = offer ? 0 : 1;
    reel_symbols_offset(a, Reel::left, kSettleOffsets[0]);
  });
  stop.at(2, [](Automat& a) { reel_symbols_offset(a, Reel::left, kSettleOffsets[1]); });
  stop.at(3, [](Automat& a) { reel_symbols_offset(a, Reel::left, kSettleOffsets[2]); });
  stop.at(4, [](Automat& a) {
    a.button_stop = 1;
    a.stop_taste = 0;  // a Stop press before this step is dropped
    reel_symbols_offset(a, Reel::left, kSettleOffsets[3]);
  });
}

}  // namespace kwiba
