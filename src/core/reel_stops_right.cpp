// Steps 80-84: the right reel stops and settles.

#include "core/entry_steps.hpp"
#include "core/install.hpp"
#include "core/reel_stops.hpp"

namespace kwiba {

void install_reel_stop_right(Program& p) {
  constexpr int stop = steps::reel_stop_right;
  p.at(stop, "reel_stop_right", [](Automat& a) {
    a.button_start = 0;
    a.button_stop = 1;
    a.stop_taste = 0;  // the middle reel needs a press of its own
    reel_stop(a, Reel::right);
  });
  for (int i = 0; i < 4; ++i)
    p.at(stop + 1 + i, "reel_stop_right", [i](Automat& a) { reel_symbols_offset(a, Reel::right, kSettleOffsets[static_cast<std::size_t>(i)]); });
}

}  // namespace kwiba
