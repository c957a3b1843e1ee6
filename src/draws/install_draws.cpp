/*
 * Gathers the draws' separate installers into one call that adds their phases to the program.
 */
#include "draws/install_draws.hpp"

#include "draws/draw_phases.hpp"

namespace kwiba {

void install_draws(Program& p) {
  using namespace draws;
  install_lower_draws(p);
  install_start_draws(p);
  install_ladder_bonuses(p);
  install_big_draw(p);
  install_reel_step(p);
  install_star_risk(p);
}

}  // namespace kwiba
