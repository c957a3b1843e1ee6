#pragma once
// The top wins and the crown show that closes them.

#include "engine/automat.hpp"
#include "engine/program.hpp"

namespace kwiba::topwins {

void install_jackpot_raises(Program& p);  // left and right
void install_jackpot_wins(Program& p);    // left and right, each with its copy of the award loop
void install_crown_wins(Program& p);      // left and right, each with its copy of the award loop
void install_crown_show(Program& p);

}  // namespace kwiba::topwins
