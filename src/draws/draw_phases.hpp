#pragma once
// The draws and special features, each family written once and installed for each of its members.

#include "engine/automat.hpp"
#include "engine/program.hpp"

namespace kwiba::draws {

void install_lower_draws(Program& p);    // left, right and middle
void install_start_draws(Program& p);    // left and right
void install_ladder_bonuses(Program& p); // left and right
void install_big_draw(Program& p);
void install_reel_step(Program& p);
void install_star_risk(Program& p);      // its arming and its end

}  // namespace kwiba::draws
