// The logo chaser: while the machine idles, the logo display shows its pictures one after another.

#include "assets/placements.hpp"
#include "core/automat.hpp"
#include "face/install_face.hpp"

namespace kwiba {
namespace {

constexpr int kLogos = 23;  // logo_0 .. logo_22

struct LogoStep {
  int set;
  int logo;      // shown at this clip step
  int previous;  // shown by the chaser's clip step before
  double shownY, parkedY;
};

// A picture set shows at most one picture. While the chaser's previous logo is the one shown, the
// others are parked already, and moving the two is the whole write; otherwise all 23 are written.
void show(Scene& scene, const LogoStep& s) {
  if (scene.setMemberShown(s.set, s.previous)) {
    scene.moveY(scene.setMember(s.set, s.previous), s.parkedY);
    scene.moveY(scene.setMember(s.set, s.logo), s.shownY);
  } else {
    scene.showSet(s.set, s.logo);
  }
}

}  // namespace

void install_logo_chaser(Program& p) {
  const int set = assets::setId("logo");
  const auto& info = assets::sets()[static_cast<std::size_t>(set)];
  for (int step = 1; step <= kLogos; ++step) {
    // logo_22 stands from clip step 23 to the end of the pass.
    const LogoStep s{set, step - 1, step == 1 ? kLogos - 1 : step - 2, info.shownY, info.parkedY};
    p.clip("logo_blinken_25", step, [s](Automat& a, ClipId) {
      if (a.logo_lauflicht == 1) show(a.scene, s);
    });
  }
}

}  // namespace kwiba
