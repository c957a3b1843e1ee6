/*
 * Installs the top wins into one program, jackpot phases first, then the crown phases.
 */
#include "topwins/install_topwins.hpp"

#include "topwins/topwin_phases.hpp"

namespace kwiba {

void install_topwins(Program& p) {
  using namespace topwins;
  install_jackpot_raises(p);
  install_jackpot_wins(p);
  install_crown_wins(p);
  install_crown_show(p);
}

}  // namespace kwiba
