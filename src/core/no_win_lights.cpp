// Steps 100-129: after a game without a win a light climbs both side ladders and goes out from the
// bottom, unless the automatic risk is on.

#include <array>

#include "core/entry_steps.hpp"
#include "core/install.hpp"
#include "assets/ladder_lamps.hpp"

namespace kwiba {
namespace {

constexpr int kRungs = 10;  // the nine rungs and the top lamp of each side ladder

struct NoWinLamps {
  std::array<std::array<int, kRungs>, 2> rungs;  // left, right; bottom first
  std::array<int, 9> darkened;                   // the five middle rungs and r_30m, r_30m_R, r_100m_L, r_100_R
};

const NoWinLamps& noWinLamps() {
  static const NoWinLamps lamps = [] {
    using assets::Ladder;
    NoWinLamps n{};
    std::size_t d = 0;
    for (Ladder side : assets::kSideLadders) {
      const auto& l = assets::ladderLamps(side);
      auto& rungs = n.rungs[side == Ladder::left ? 0 : 1];
      for (int r = 0; r < 9; ++r) rungs[static_cast<std::size_t>(r)] = l.rungs[static_cast<std::size_t>(r)];
      rungs[9] = l.top;
    }
    for (int lamp : assets::ladderLamps(Ladder::middle).rungLamps()) n.darkened[d++] = lamp;
    for (Ladder side : assets::kSideLadders) n.darkened[d++] = assets::ladderLamps(side).thirty;
    for (Ladder side : assets::kSideLadders) n.darkened[d++] = assets::ladderLamps(side).hundred;
    return n;
  }();
  return lamps;
}

// Every step writes all twenty side rungs: rung r (1-based) of both sides is lit when litFrom <= r <= litTo.
void writeRungs(Automat& a, int litFrom, int litTo) {
  for (const auto& side : noWinLamps().rungs)
    for (int r = 1; r <= kRungs; ++r) a.scene.setLamp(side[static_cast<std::size_t>(r - 1)], r >= litFrom && r <= litTo);
}

}  // namespace

void install_no_win_lights(Program& p) {
  const Phase lights = p.phase("no_win_lights");
  lights.at(0, [](Automat& a) {
    if (a.risiko_automatik_links > 0) a.jump(steps::no_win_end);
  });
  lights.at(1, [](Automat& a) {
    writeRungs(a, 1, 1);
    for (int lamp : noWinLamps().darkened) a.scene.setLamp(lamp, false);
  });
  // The light climbs one rung a step on both sides ...
  for (int k = 1; k <= 9; ++k) lights.at(1 + k, [k](Automat& a) { writeRungs(a, 1, k + 1); });
  // ... and goes out from the bottom; at the last step all twenty are dark.
  for (int k = 0; k <= 9; ++k) lights.at(11 + k, [k](Automat& a) { writeRungs(a, k + 2, kRungs); });
  p.phase("no_win_end").at(0, [](Automat& a) { a.jump(steps::round_top); });
}

}  // namespace kwiba
