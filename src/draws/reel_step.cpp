#include "draws/draw_phases.hpp"

namespace kwiba::draws {

void install_reel_step(Program&) {}

}  // namespace kwiba::draws
