#include "ladders/ladder_phases.hpp"

namespace kwiba::ladders {

void install_ladder_loss(Program&, const RiskLadder&) {}

}  // namespace kwiba::ladders
