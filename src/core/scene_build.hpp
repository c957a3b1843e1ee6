#pragma once
#include "core/automat.hpp"

namespace kwiba {

// Step 2's build of the face: the reels at random start positions, then the placement table.
void build_scene(Automat& a);

}  // namespace kwiba
