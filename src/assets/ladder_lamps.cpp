/*
 * Turns three rows of lamp names into the lamp ids of the left, right and middle ladder. A
 * function-local static runs the name search once, at the first call, and later callers get a
 * reference to the same table.
 */
#include "assets/ladder_lamps.hpp"

#include <string_view>

#include "assets/placements.hpp"

namespace kwiba::assets {
namespace {

struct LadderNames {
  std::string_view zero;
  std::array<std::string_view, 9> rungs;
  int rungCount;
  std::string_view top, thirty, hundred;
};

// Rows stand in the order of Ladder, whose value is the index.
constexpr std::array<LadderNames, 3> kNames = {{
    {"r_00_L", {"r_30", "r_70", "r_150", "r_310", "r_2s", "r_5s", "r_10s", "r_20s", "r_40s"}, 9, "r_40m", "r_30m", "r_100m_L"},
    {"r_00_R", {"r_40", "r_90", "r_180", "r_370", "r_3s", "r_6s", "r_12s", "r_25s", "r_50s"}, 9, "r_50m", "r_30m_R", "r_100_R"},
    {"r_00_m", {"r_50_m", "r_100_m", "r_200_m", "r_400_m", "r_4s_m"}, 5, "tafel_mitte_aussp", "", ""},
}};

// An empty name becomes -1 here because lampId would abort on it.
int idOf(std::string_view name) { return name.empty() ? -1 : lampId(name); }

std::array<LadderLamps, 3> resolve() {
  std::array<LadderLamps, 3> out{};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    const LadderNames& n = kNames[i];
    LadderLamps& l = out[i];
    l.zero = idOf(n.zero);
    // Past rungCount the entries stay -1, so rung(6) of the middle ladder gives -1.
    l.rungs.fill(-1);
    for (int r = 0; r < n.rungCount; ++r) l.rungs[static_cast<std::size_t>(r)] = idOf(n.rungs[static_cast<std::size_t>(r)]);
    l.rungCount = n.rungCount;
    l.top = idOf(n.top);
    l.thirty = idOf(n.thirty);
    l.hundred = idOf(n.hundred);
  }
  return out;
}

}  // namespace

const std::array<LadderLamps, 3>& resolvedLadderLamps() {
  static const std::array<LadderLamps, 3> ladders = resolve();
  return ladders;
}

}  // namespace kwiba::assets
