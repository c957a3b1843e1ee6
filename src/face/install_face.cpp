/*
 * Hands the one Program to each piece's installer in turn; declaring a new installer in the header
 * does not install it.
 */
#include "face/install_face.hpp"

namespace kwiba {

void install_face(Program& p) {
  install_digit_displays(p);
  install_button_looks(p);
  install_start_lamps(p);
  install_respin_mode(p);
  install_risk_levels(p);
  install_bonus_blink(p);
  install_special_game_dots(p);
  install_volume(p);
  install_star_ring_chaser(p);
  install_win_blink(p);
  install_logo_chaser(p);
  install_special_game_patterns(p);
}

}  // namespace kwiba
