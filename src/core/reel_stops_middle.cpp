// Steps 92-96: the middle reel stops and settles; step 97 reads the win rows.

#include "core/entry_steps.hpp"
#include "core/install.hpp"
#include "core/reel_stops.hpp"

namespace kwiba {

void install_reel_stop_middle(Program& p) {
  constexpr int stop = steps::reel_stop_middle;
  p.at(stop, "reel_stop_middle", [](Automat& a) {
    a.button_stop = 0;
    reel_stop(a, Reel::middle);
  });
  for (int i = 0; i < 4; ++i)
    p.at(stop + 1 + i, "reel_stop_middle", [i](Automat& a) { reel_symbols_offset(a, Reel::middle, kSettleOffsets[static_cast<std::size_t>(i)]); });
}

}  // namespace kwiba
