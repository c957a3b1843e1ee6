#include "ladders/ladder_phases.hpp"

namespace kwiba::ladders {

void install_ladder_share(Program&, const RiskLadder&) {}

}  // namespace kwiba::ladders
