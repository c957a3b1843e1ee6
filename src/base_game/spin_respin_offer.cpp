// Steps 65-78: the re-spin offer. Start re-spins the left reel, Stop stops the right reel at once.

#include "base_game/install_base_game.hpp"
#include "base_game/reel_stops.hpp"
#include "engine/entry_steps.hpp"

namespace kwiba {
namespace {

constexpr int kOfferSteps = 14;

void respin_offer(Automat& a) {
  // With a Start and a Stop press both pending the re-spin is taken; the Stop press is then dropped by
  // the settle of the left reel's second stop.
  if (a.neustart == 1 && a.neustart_anzahl == 0)
    respin_left_reel(a);
  else if (a.stop_taste == 1)
    a.jump(steps::reel_stop_right);
}

}  // namespace

void install_respin_offer(Program& p) {
  const Phase offer = p.phase("respin_offer");
  constexpr int last = kOfferSteps - 1;
  for (int i = 0; i < last; ++i) offer.at(i, respin_offer);
  offer.at(last, [](Automat& a) {
    a.button_start = 0;
    respin_offer(a);
  });
}

}  // namespace kwiba
