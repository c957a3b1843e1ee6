#include "topwins/topwin_phases.hpp"

namespace kwiba::topwins {

void install_crown_show(Program&) {}

}  // namespace kwiba::topwins
