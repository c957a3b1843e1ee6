#include "draws/draw_phases.hpp"

namespace kwiba::draws {

void install_ladder_bonuses(Program&) {}

}  // namespace kwiba::draws
