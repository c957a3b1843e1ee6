#include "ladders/ladder_phases.hpp"

namespace kwiba::ladders {

void install_ladder_take(Program&, const RiskLadder&) {}

}  // namespace kwiba::ladders
