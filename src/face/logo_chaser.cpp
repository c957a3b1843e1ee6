// The logo chaser: while the machine idles, the logo display shows its pictures one after another.

#include "assets/placements.hpp"
#include "engine/automat.hpp"
#include "face/install_face.hpp"

namespace kwiba {
namespace {

constexpr int kLogos = 23;  // logo_0 .. logo_22

}  // namespace

void install_logo_chaser(Program& p) {
  const int set = assets::setId("logo");
  for (int step = 1; step <= kLogos; ++step) {
    // logo_22 stands from clip step 23 to the end of the pass.
    const int logo = step - 1;
    p.clip("logo_blinken_25", step, [set, logo](Automat& a, ClipId) {
      if (a.logo_lauflicht == 1) a.scene.showSet(set, logo);
    }, &State::logo_lauflicht);
  }
}

}  // namespace kwiba
