#include "draws/draw_phases.hpp"

namespace kwiba::draws {

void install_star_risk(Program&) {}

}  // namespace kwiba::draws
