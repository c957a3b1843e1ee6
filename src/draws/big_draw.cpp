#include "draws/draw_phases.hpp"

namespace kwiba::draws {

void install_big_draw(Program&) {}

}  // namespace kwiba::draws
