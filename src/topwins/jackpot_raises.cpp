#include "topwins/topwin_phases.hpp"

namespace kwiba::topwins {

void install_jackpot_raises(Program&) {}

}  // namespace kwiba::topwins
