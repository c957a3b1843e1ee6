#include "draws/draw_phases.hpp"

namespace kwiba::draws {

void install_lower_draws(Program&) {}

}  // namespace kwiba::draws
