#include "topwins/topwin_phases.hpp"

namespace kwiba::topwins {

void install_jackpot_wins(Program&) {}

}  // namespace kwiba::topwins
