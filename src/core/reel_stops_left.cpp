// Steps 60-64: the left reel stops and settles; Start offers the re-spin while none was taken.

#include "core/entry_steps.hpp"
#include "core/install.hpp"
#include "core/reel_stops.hpp"

namespace kwiba {

void install_reel_stop_left(Program& p) {
  constexpr int stop = steps::reel_stop_left;
  p.at(stop, "reel_stop_left", [](Automat& a) { reel_stop(a, Reel::left); });
  p.at(stop + 1, "reel_stop_left", [](Automat& a) {
    const bool offer = a.neustart_anzahl == 0;
    a.button_start = offer ? 1 : 0;
    a.button_stop = offer ? 0 : 1;
    reel_symbols_offset(a, Reel::left, kSettleOffsets[0]);
  });
  p.at(stop + 2, "reel_stop_left", [](Automat& a) { reel_symbols_offset(a, Reel::left, kSettleOffsets[1]); });
  p.at(stop + 3, "reel_stop_left", [](Automat& a) { reel_symbols_offset(a, Reel::left, kSettleOffsets[2]); });
  p.at(stop + 4, "reel_stop_left", [](Automat& a) {
    a.button_stop = 1;
    a.stop_taste = 0;  // a Stop press before this step is dropped
    reel_symbols_offset(a, Reel::left, kSettleOffsets[3]);
  });
}

}  // namespace kwiba
