#include "ladders/lamp_groups.hpp"

#include <array>
#include <vector>

namespace kwiba::ladders {
namespace {

// The uses of a ladder's lamps that a group takes.
enum : unsigned { zero = 1, rungs = 2, top = 4, thirty = 8, hundred = 16 };
constexpr unsigned kSide = zero | rungs | top | thirty | hundred;  // the 13 ladder lamps of a side ladder
constexpr unsigned kMiddle = zero | rungs;                         // the plate is no ladder lamp
constexpr unsigned kOwn = zero | rungs | top;

constexpr std::size_t kGroupCount = 6;

// What the group of the ladder `of` takes of the ladder `l`.
unsigned uses(LampGroup group, Ladder of, Ladder l) {
  const unsigned all = l == Ladder::middle ? kMiddle : kSide;
  switch (group) {
    case LampGroup::ladder_lamps_dark: return all;
    case LampGroup::ladder_lamps_dark_but_zero: return all & ~zero;
    case LampGroup::start_draw_lamps_dark: return l == of ? all : all & ~zero;
    case LampGroup::side_ladders_dark: return l == Ladder::middle ? 0 : all;
    case LampGroup::ladder_own_lamps_dark: return l == of ? kOwn : 0;
    case LampGroup::ladder_take_lamps_dark: return l == of ? kOwn | thirty : 0;
  }
  return 0;
}

struct Group {
  std::vector<int> lamps;
  LampListId list = 0;
};
using Groups = std::array<std::array<Group, 3>, kGroupCount>;  // by group, then by ladder

const Groups& resolvedGroups() {
  static const Groups groups = [] {
    Groups out;
    for (std::size_t g = 0; g < kGroupCount; ++g)
      for (Ladder of : assets::kLadders) {
        Group& group = out[g][static_cast<std::size_t>(of)];
        std::vector<int>& lamps = group.lamps;
        for (Ladder l : assets::kLadders) {
          const auto& ll = assets::ladderLamps(l);
          const unsigned u = uses(static_cast<LampGroup>(g), of, l);
          if (u & zero) lamps.push_back(ll.zero);
          if (u & rungs)
            for (int lamp : ll.rungLamps()) lamps.push_back(lamp);
          if ((u & top) && ll.top >= 0) lamps.push_back(ll.top);
          if ((u & thirty) && ll.thirty >= 0) lamps.push_back(ll.thirty);
          if ((u & hundred) && ll.hundred >= 0) lamps.push_back(ll.hundred);
        }
        group.list = internLampList(lamps);
      }
    return out;
  }();
  return groups;
}

}  // namespace

std::span<const int> lampGroup(LampGroup group, Ladder ladder) {
  return resolvedGroups()[static_cast<std::size_t>(group)][static_cast<std::size_t>(ladder)].lamps;
}

void lamps_dark(Automat& a, LampGroup group, Ladder ladder) {
  // The ladders darken a group at most of their steps: the groups are looked up by a read, not a call
  // (1 instruction a tick fewer, 0.2 %, in the autoplay benchmarks).
  static const Groups& groups = resolvedGroups();
  a.scene.setLamps(groups[static_cast<std::size_t>(group)][static_cast<std::size_t>(ladder)].list, 0);
}

}  // namespace kwiba::ladders
