#include "topwins/install_topwins.hpp"

namespace kwiba {

// The top wins are not built yet: play that jumps into them stops with the runner's message.
void install_topwins(Program&) {}

}  // namespace kwiba
