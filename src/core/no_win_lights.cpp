// Steps 100-129: after a game without a win a light climbs both side ladders and goes out from the
// bottom, unless the automatic risk is on.

#include <array>

#include "core/entry_steps.hpp"
#include "core/install.hpp"
#include "ladders/lamp_groups.hpp"

namespace kwiba {
namespace {

constexpr int kRungs = 10;  // the nine rungs and the top lamp of each side ladder

struct NoWinLamps {
  std::array<std::array<int, kRungs>, 2> rungs;  // left, right; bottom first
  std::array<int, 9> darkened;                   // the five middle rungs and r_30m, r_30m_R, r_100m_L, r_100_R
};

const NoWinLamps& noWinLamps() {
  static const NoWinLamps lamps = [] {
    using ladders::Ladder;
    NoWinLamps n{};
    std::size_t d = 0;
    for (Ladder side : {Ladder::left, Ladder::right}) {
      const auto& l = ladders::ladderLamps(side);
      auto& rungs = n.rungs[side == Ladder::left ? 0 : 1];
      for (int r = 0; r < 9; ++r) rungs[static_cast<std::size_t>(r)] = l.rungs[static_cast<std::size_t>(r)];
      rungs[9] = l.top;
    }
    for (int lamp : ladders::ladderLamps(Ladder::middle).rungLamps()) n.darkened[d++] = lamp;
    for (Ladder side : {Ladder::left, Ladder::right}) n.darkened[d++] = ladders::ladderLamps(side).thirty;
    for (Ladder side : {Ladder::left, Ladder::right}) n.darkened[d++] = ladders::ladderLamps(side).hundred;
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
  constexpr int first = steps::no_win_lights + 1;  // 102
  p.at(steps::no_win_lights, "no_win_lights", [](Automat& a) {
    if (a.risiko_automatik_links > 0) a.jump(steps::no_win_end);
  });
  p.at(first, "no_win_lights", [](Automat& a) {
    writeRungs(a, 1, 1);
    for (int lamp : noWinLamps().darkened) a.scene.setLamp(lamp, false);
  });
  // The light climbs one rung a step on both sides ...
  for (int k = 1; k <= 9; ++k) p.at(first + k, "no_win_lights", [k](Automat& a) { writeRungs(a, 1, k + 1); });
  // ... and goes out from the bottom; at the last step all twenty are dark.
  for (int k = 0; k <= 9; ++k) p.at(first + 10 + k, "no_win_lights", [k](Automat& a) { writeRungs(a, k + 2, kRungs); });
  p.at(steps::no_win_end, "no_win_end", [](Automat& a) { a.jump(steps::round_top); });
}

}  // namespace kwiba
