// Steps 80-84 and 92-96: the right and then the middle reel stop and settle. Step 97 reads the win rows.

#include "base_game/install_base_game.hpp"
#include "base_game/reel_stops.hpp"
#include "engine/entry_steps.hpp"

namespace kwiba {
namespace {

struct SettlingReel {
  std::string_view phase;
  int entry;
  Reel reel;
  void (*buttons)(Automat&);  // what the stop step sets of the panel before the reel stops
};

constexpr SettlingReel kSettlingReels[] = {
    {"reel_stop_right", steps::reel_stop_right, Reel::right,
     [](Automat& a) {
       a.button_start = 0;
       a.button_stop = 1;
       a.stop_taste = 0;  // the middle reel needs a press of its own
     }},
    {"reel_stop_middle", steps::reel_stop_middle, Reel::middle, [](Automat& a) { a.button_stop = 0; }},
};

void install_reel_settle(Program& p, const SettlingReel& r) {
  const Phase phase = p.phase(r.phase, r.entry);
  phase.at(0, [r](Automat& a) {
    r.buttons(a);
    reel_stop(a, r.reel);
  });
  for (std::size_t i = 0; i < kSettleOffsets.size(); ++i)
    phase.at(1 + static_cast<int>(i), [reel = r.reel, dy = kSettleOffsets[i]](Automat& a) { reel_symbols_offset(a, reel, dy); });
}

}  // namespace

void install_reel_settles(Program& p) {
  for (const SettlingReel& r : kSettlingReels) install_reel_settle(p, r);
}

}  // namespace kwiba
