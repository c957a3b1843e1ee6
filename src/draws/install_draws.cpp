#include "draws/install_draws.hpp"

namespace kwiba {

// The draws and special features are not built yet: play that jumps into them stops with the runner's
// message.
void install_draws(Program&) {}

}  // namespace kwiba
