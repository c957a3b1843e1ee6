// The automatic-risk levels on the ladder rungs, shown while no game runs and autoplay is off: each
// side lights its rungs from the bottom up to the highest that its level can reach.

#include <array>

#include "core/automat.hpp"
#include "face/install_face.hpp"
#include "face/lamp_set.hpp"

namespace kwiba {
namespace {

// The level above which each rung of a side ladder lights, bottom up: level 1 risks the four coin
// rungs and so reaches the first special-games rung, each further level one rung more.
constexpr std::array<double, 9> kLitAbove = {0, 0, 0, 0, 0, 1, 2, 3, 4};

bool idle(const Automat& a) { return a.start_game == 0 && a.start_automatik == 0; }

void lightToLevel(Scene& scene, const LampSet<9>& rungs, double level) {
  for (std::size_t i = 0; i < kLitAbove.size(); ++i)
    if (level > kLitAbove[i]) scene.setLamp(rungs[i], true);
}

}  // namespace

void install_risk_levels(Program& p) {
  const LampSet<9> left({"r_30", "r_70", "r_150", "r_310", "r_2s", "r_5s", "r_10s", "r_20s", "r_40s"});
  const LampSet<9> right({"r_40", "r_90", "r_180", "r_370", "r_3s", "r_6s", "r_12s", "r_25s", "r_50s"});
  const LampSet<5> middle({"r_50_m", "r_100_m", "r_200_m", "r_400_m", "r_4s_m"});

  p.clip("risiko_automatik_23", 2, [left, right, middle](Automat& a, ClipId) {
    if (!idle(a)) return;
    lightToLevel(a.scene, left, a.risiko_automatik_links);
    lightToLevel(a.scene, right, a.risiko_automatik_rechts);
    if (a.risiko_automatik_mitte > 0) middle.write(a.scene, true);
  });
  p.clip("risiko_automatik_23", 4, [left, right, middle](Automat& a, ClipId) {
    if (!idle(a)) return;
    left.write(a.scene, false);
    right.write(a.scene, false);
    middle.write(a.scene, false);
  });
}

}  // namespace kwiba
