// The automatic-risk levels on the ladder rungs, shown while no game runs and autoplay is off: each
// side lights its rungs from the bottom up to the highest that its level can reach.

#include <array>

#include "assets/ladder_lamps.hpp"
#include "engine/automat.hpp"
#include "face/install_face.hpp"

namespace kwiba {
namespace {

// The level above which each rung of a side ladder lights, bottom up: level 1 risks the four coin
// rungs and so reaches the first special-games rung, each further level one rung more.
constexpr std::array<double, 9> kLitAbove = {0, 0, 0, 0, 0, 1, 2, 3, 4};

bool idle(const Automat& a) { return a.start_game == 0 && a.start_automatik == 0; }

using assets::Ladder;
using assets::LadderLamps;

void lightToLevel(Scene& scene, const LadderLamps& side, double level) {
  for (std::size_t i = 0; i < kLitAbove.size(); ++i)
    if (level > kLitAbove[i]) scene.setLamp(side.rungs[i], true);
}

void writeRungs(Scene& scene, const LadderLamps& ladder, bool lit) {
  for (int lamp : ladder.rungLamps()) scene.setLamp(lamp, lit);
}

}  // namespace

void install_risk_levels(Program& p) {
  // The lamps are looked up once here: the clip runs on every idle tick.
  const LadderLamps left = assets::ladderLamps(Ladder::left);
  const LadderLamps right = assets::ladderLamps(Ladder::right);
  const LadderLamps middle = assets::ladderLamps(Ladder::middle);
  p.clip("risiko_automatik_23", 2, [left, right, middle](Automat& a, ClipId) {
    if (!idle(a)) return;
    lightToLevel(a.scene, left, a.risiko_automatik_links);
    lightToLevel(a.scene, right, a.risiko_automatik_rechts);
    if (a.risiko_automatik_mitte > 0) writeRungs(a.scene, middle, true);
  });
  p.clip("risiko_automatik_23", 4, [left, right, middle](Automat& a, ClipId) {
    if (!idle(a)) return;
    for (const LadderLamps* l : {&left, &right, &middle}) writeRungs(a.scene, *l, false);
  });
}

}  // namespace kwiba
