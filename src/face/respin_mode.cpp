// The re-spin mode pictures follow the mode that Start selects.

#include "assets/placements.hpp"
#include "engine/automat.hpp"
#include "face/install_face.hpp"

namespace kwiba {

void install_respin_mode(Program& p) {
  const int set = assets::setId("automatik");  // automatik_1 .. automatik_3
  p.clip("automatik_start_19", 1, [set](Automat& a, ClipId) {
    if (a.startautomatik >= 1 && a.startautomatik <= 3) a.scene.showSet(set, a.startautomatik - 1);
  });
}

}  // namespace kwiba
