#include "topwins/topwin_phases.hpp"

namespace kwiba::topwins {

void install_crown_wins(Program&) {}

}  // namespace kwiba::topwins
