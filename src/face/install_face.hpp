/*
 * Gives the face's sources one set of declarations: an installer such as install_bonus_blink only
 * registers callbacks on the Program, and these change the scene later, when called with an
 * Automat.
 */
#pragma once
// The face's own pieces; install_face installs them all.

#include "engine/program.hpp"

namespace kwiba {

void install_face(Program& p);

void install_digit_displays(Program& p);
void install_button_looks(Program& p);
void install_start_lamps(Program& p);
void install_respin_mode(Program& p);
void install_risk_levels(Program& p);
void install_bonus_blink(Program& p);
void install_special_game_dots(Program& p);
void install_volume(Program& p);
void install_star_ring_chaser(Program& p);
void install_win_blink(Program& p);
void install_logo_chaser(Program& p);
void install_special_game_patterns(Program& p);

}  // namespace kwiba
