/*
 * Boots the machine's reels, then lays the placement table into its scene.
 */
#include "core/scene_build.hpp"

#include "core/placement.hpp"
#include "core/reels.hpp"

namespace kwiba {

void build_scene(Automat& a) {
  reels_boot(a);
  place_table(a.scene);
}

}  // namespace kwiba
