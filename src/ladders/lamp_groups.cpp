#include "ladders/lamp_groups.hpp"

#include <string_view>
#include <vector>

#include "assets/placements.hpp"

namespace kwiba::ladders {
namespace {

struct LadderNames {
  std::string_view zero;
  std::array<std::string_view, 9> rungs;
  int rungCount;
  std::string_view top, thirty, hundred;
};

constexpr std::array<LadderNames, 3> kLadders = {{
    {"r_00_L", {"r_30", "r_70", "r_150", "r_310", "r_2s", "r_5s", "r_10s", "r_20s", "r_40s"}, 9, "r_40m", "r_30m", "r_100m_L"},
    {"r_00_R", {"r_40", "r_90", "r_180", "r_370", "r_3s", "r_6s", "r_12s", "r_25s", "r_50s"}, 9, "r_50m", "r_30m_R", "r_100_R"},
    {"r_00_m", {"r_50_m", "r_100_m", "r_200_m", "r_400_m", "r_4s_m"}, 5, "tafel_mitte_aussp", "", ""},
}};

// The uses of a ladder's lamps that a group takes.
enum : unsigned { zero = 1, rungs = 2, top = 4, thirty = 8, hundred = 16 };
constexpr unsigned kSide = zero | rungs | top | thirty | hundred;  // the 13 ladder lamps of a side ladder
constexpr unsigned kMiddle = zero | rungs;                         // the plate is no ladder lamp
constexpr unsigned kOwn = zero | rungs | top;

struct GroupRule {
  LampGroup group;
  std::array<unsigned, 3> uses;  // left, right, middle
};

constexpr std::array<GroupRule, 11> kGroups = {{
    {LampGroup::ladder_lamps_dark, {kSide, kSide, kMiddle}},
    {LampGroup::ladder_lamps_dark_but_zero, {kSide & ~zero, kSide & ~zero, kMiddle & ~zero}},
    {LampGroup::start_draw_lamps_dark_left, {kSide, kSide & ~zero, kMiddle & ~zero}},
    {LampGroup::start_draw_lamps_dark_right, {kSide & ~zero, kSide, kMiddle & ~zero}},
    {LampGroup::side_ladders_dark, {kSide, kSide, 0}},
    {LampGroup::ladder_own_lamps_dark_left, {kOwn, 0, 0}},
    {LampGroup::ladder_own_lamps_dark_right, {0, kOwn, 0}},
    {LampGroup::ladder_own_lamps_dark_middle, {0, 0, kOwn}},
    {LampGroup::ladder_take_lamps_dark_left, {kOwn | thirty, 0, 0}},
    {LampGroup::ladder_take_lamps_dark_right, {0, kOwn | thirty, 0}},
    {LampGroup::ladder_take_lamps_dark_middle, {0, 0, kOwn}},
}};

int idOf(std::string_view name) { return name.empty() ? -1 : assets::lampId(name); }

const std::array<LadderLamps, 3>& resolvedLadders() {
  static const std::array<LadderLamps, 3> ladders = [] {
    std::array<LadderLamps, 3> out{};
    for (std::size_t i = 0; i < kLadders.size(); ++i) {
      const LadderNames& n = kLadders[i];
      LadderLamps& l = out[i];
      l.zero = idOf(n.zero);
      l.rungs.fill(-1);
      for (int r = 0; r < n.rungCount; ++r) l.rungs[static_cast<std::size_t>(r)] = idOf(n.rungs[static_cast<std::size_t>(r)]);
      l.rungCount = n.rungCount;
      l.top = idOf(n.top);
      l.thirty = idOf(n.thirty);
      l.hundred = idOf(n.hundred);
    }
    return out;
  }();
  return ladders;
}

const std::array<std::vector<int>, kGroups.size()>& resolvedGroups() {
  static const std::array<std::vector<int>, kGroups.size()> groups = [] {
    std::array<std::vector<int>, kGroups.size()> out;
    for (const GroupRule& rule : kGroups) {
      std::vector<int>& lamps = out[static_cast<std::size_t>(rule.group)];
      for (std::size_t i = 0; i < 3; ++i) {
        const LadderLamps& l = resolvedLadders()[i];
        const unsigned uses = rule.uses[i];
        if (uses & zero) lamps.push_back(l.zero);
        if (uses & rungs)
          for (int lamp : l.rungLamps()) lamps.push_back(lamp);
        if ((uses & top) && l.top >= 0) lamps.push_back(l.top);
        if ((uses & thirty) && l.thirty >= 0) lamps.push_back(l.thirty);
        if ((uses & hundred) && l.hundred >= 0) lamps.push_back(l.hundred);
      }
    }
    return out;
  }();
  return groups;
}

}  // namespace

const LadderLamps& ladderLamps(Ladder ladder) { return resolvedLadders()[static_cast<std::size_t>(ladder)]; }

std::span<const int> lampGroup(LampGroup group) { return resolvedGroups()[static_cast<std::size_t>(group)]; }

void lamps_dark(Automat& a, LampGroup group) {
  for (int lamp : lampGroup(group)) a.scene.setLamp(lamp, false);
}

}  // namespace kwiba::ladders
