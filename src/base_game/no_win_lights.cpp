// Steps 100-129: after a game without a win a light climbs both side ladders and goes out from the
// bottom, unless the automatic risk is on.

#include <cstdint>
#include <vector>

#include "assets/ladder_lamps.hpp"
#include "base_game/install_base_game.hpp"
#include "engine/entry_steps.hpp"

namespace kwiba {
namespace {

constexpr int kRungs = 10;  // the nine rungs and the top lamp of each side ladder

struct NoWinLamps {
  LampListId rungs;     // left, then right; bottom first
  LampListId darkened;  // the five middle rungs and r_30m, r_30m_R, r_100m_L, r_100_R
};

const NoWinLamps& noWinLamps() {
  static const NoWinLamps lamps = [] {
    using assets::Ladder;
    std::vector<int> rungs, darkened;
    for (Ladder side : assets::kSideLadders) {
      const auto& l = assets::ladderLamps(side);
      for (int r = 0; r < 9; ++r) rungs.push_back(l.rungs[static_cast<std::size_t>(r)]);
      rungs.push_back(l.top);
    }
    for (int lamp : assets::ladderLamps(Ladder::middle).rungLamps()) darkened.push_back(lamp);
    for (Ladder side : assets::kSideLadders) darkened.push_back(assets::ladderLamps(side).thirty);
    for (Ladder side : assets::kSideLadders) darkened.push_back(assets::ladderLamps(side).hundred);
    return NoWinLamps{internLampList(rungs), internLampList(darkened)};
  }();
  return lamps;
}

// The bits of both sides' rungs litFrom to litTo (1-based), as the list of all twenty holds them.
constexpr std::uint64_t rungsLit(int litFrom, int litTo) {
  std::uint64_t side = 0;
  for (int r = litFrom; r <= litTo; ++r) side |= std::uint64_t{1} << (r - 1);
  return side | side << kRungs;
}

}  // namespace

void install_no_win_lights(Program& p) {
  const Phase lights = p.phase("no_win_lights");
  lights.at(0, [](Automat& a) {
    if (a.risiko_automatik_links > 0) a.jump(steps::no_win_end);
  });
  // Every step writes all twenty side rungs, through the list each step holds rather than a look-up of
  // it (2.6 instructions a tick fewer, 0.6 %, in the no-win autoplay benchmark).
  const NoWinLamps lamps = noWinLamps();
  lights.at(1, [lamps](Automat& a) {
    a.scene.setLamps(lamps.rungs, rungsLit(1, 1));
    a.scene.setLamps(lamps.darkened, 0);
  });
  auto writeRungs = [list = lamps.rungs](std::uint64_t lit) { return [list, lit](Automat& a) { a.scene.setLamps(list, lit); }; };
  // The light climbs one rung a step on both sides ...
  for (int k = 1; k <= 9; ++k) lights.at(1 + k, writeRungs(rungsLit(1, k + 1)));
  // ... and goes out from the bottom; at the last step all twenty are dark.
  for (int k = 0; k <= 9; ++k) lights.at(11 + k, writeRungs(rungsLit(k + 2, kRungs)));
  p.phase("no_win_end").at(0, [](Automat& a) { a.jump(steps::round_top); });
}

}  // namespace kwiba
