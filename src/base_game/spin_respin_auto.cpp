// Step 79: the automatic re-spin that the re-spin mode `startautomatik` selects.

#include "base_game/install_base_game.hpp"
#include "base_game/reel_stops.hpp"
#include "engine/entry_steps.hpp"

namespace kwiba {
namespace {

// Mode 1 never re-spins, mode 2 unless both left win rows show a crown, mode 3 only with no crown.
void respin_auto(Automat& a) {
  a.w1 = a.walze_1[static_cast<std::size_t>(a.zufall_1b)];
  a.w2 = a.walze_1[static_cast<std::size_t>(a.zufall_1c)];
  a.sprung = 0;
  const int crowns = (a.w1 == "krone") + (a.w2 == "krone");
  if (crowns == 0 && a.startautomatik > 1) a.sprung = 1;
  if (crowns == 1 && a.startautomatik == 2) a.sprung = 1;
  if (a.neustart_anzahl == 0 && a.sprung == 1) respin_left_reel(a);
}

}  // namespace

void install_respin_auto(Program& p) { p.phase("respin_auto").at(0, respin_auto); }

}  // namespace kwiba
