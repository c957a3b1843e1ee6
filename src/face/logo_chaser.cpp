// The logo chaser: while the machine idles, the logo display shows its pictures one after another.

#include "assets/placements.hpp"
#include "core/automat.hpp"
#include "face/install_face.hpp"

namespace kwiba {

namespace {
constexpr int kLogos = 23;  // logo_0 .. logo_22
}

void install_logo_chaser(Program& p) {
  const int logos = assets::setId("logo");
  for (int step = 1; step <= kLogos; ++step)
    p.clip("logo_blinken_25", step, [logos, shown = step - 1](Automat& a, ClipId) {
      if (a.logo_lauflicht == 1) a.scene.showSet(logos, shown);
    });
}

}  // namespace kwiba
