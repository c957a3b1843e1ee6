/*
 * Builds the reels' pictures first, then places the placement table's.
 */
#include "base_game/scene_build.hpp"

#include "base_game/reels.hpp"
#include "engine/placement.hpp"

namespace kwiba {

void build_scene(Automat& a) {
  reels_boot(a);
  place_table(a.scene);
}

}  // namespace kwiba
