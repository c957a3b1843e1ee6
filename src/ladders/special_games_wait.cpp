#include "ladders/ladder_phases.hpp"

namespace kwiba::ladders {

void install_special_games_wait(Program&) {}

}  // namespace kwiba::ladders
