#include "ladders/ladder_phases.hpp"

namespace kwiba::ladders {

void install_ladder_win(Program&, const RiskLadder&) {}

}  // namespace kwiba::ladders
