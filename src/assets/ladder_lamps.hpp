#pragma once
// The 32 ladder lamps, by ladder and use, written once: the ladders' phases, the face's animators and the
// base game's lights all read them from here.

#include <array>
#include <span>

namespace kwiba::assets {

enum class Ladder { left = 0, right = 1, middle = 2 };

inline constexpr std::array<Ladder, 2> kSideLadders = {Ladder::left, Ladder::right};
inline constexpr std::array<Ladder, 3> kLadders = {Ladder::left, Ladder::right, Ladder::middle};

// Lamp ids (lampId) of one ladder.
struct LadderLamps {
  int zero;
  std::array<int, 9> rungs;  // bottom first; the middle ladder has five
  int rungCount;
  int top;      // the top lamp; on the middle ladder the draw plate `tafel_mitte_aussp`, no ladder lamp
  int thirty;   // 30 ultra special games; -1 on the middle ladder
  int hundred;  // 100 special games; -1 on the middle ladder
  std::span<const int> rungLamps() const { return std::span<const int>(rungs).first(static_cast<std::size_t>(rungCount)); }
  int rung(int stage) const { return rungs[static_cast<std::size_t>(stage - 1)]; }
};

// Resolved from the lamp names once, at the first look-up.
const std::array<LadderLamps, 3>& resolvedLadderLamps();

// The ladders look their lamps up for every lamp they write: inline, the look-up is a read, 5
// instructions a tick fewer (1 %) than a call in the autoplay with wins.
inline const LadderLamps& ladderLamps(Ladder ladder) {
  static const std::array<LadderLamps, 3>& ladders = resolvedLadderLamps();
  return ladders[static_cast<std::size_t>(ladder)];
}

}  // namespace kwiba::assets
