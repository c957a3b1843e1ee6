#include "draws/draw_phases.hpp"

namespace kwiba::draws {

void install_start_draws(Program&) {}

}  // namespace kwiba::draws
