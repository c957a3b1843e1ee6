#pragma once
// The lamps of the three risk ladders by use, and the groups of them that a phase darkens in one action.

#include <array>
#include <span>

#include "core/automat.hpp"

namespace kwiba::ladders {

enum class Ladder { left = 0, right = 1, middle = 2 };

// Lamp ids (assets::lampId) of one ladder.
struct LadderLamps {
  int zero;
  std::array<int, 9> rungs;  // bottom first; the middle ladder has five
  int rungCount;
  int top;      // the top lamp; on the middle ladder the draw plate `tafel_mitte_aussp`, no ladder lamp
  int thirty;   // 30 ultra special games; -1 on the middle ladder
  int hundred;  // 100 special games; -1 on the middle ladder
  std::span<const int> rungLamps() const { return std::span<const int>(rungs).first(static_cast<std::size_t>(rungCount)); }
};

const LadderLamps& ladderLamps(Ladder ladder);

enum class LampGroup {
  ladder_lamps_dark,            // all 32 ladder lamps
  ladder_lamps_dark_but_zero,   // the 29 without the three zero lamps
  start_draw_lamps_dark_left,   // all but `r_00_R` and `r_00_m`
  start_draw_lamps_dark_right,  // all but `r_00_L` and `r_00_m`
  side_ladders_dark,            // the 26 of both side ladders
  ladder_own_lamps_dark_left,   // zero lamp, rungs and top lamp of one ladder
  ladder_own_lamps_dark_right,
  ladder_own_lamps_dark_middle,
  ladder_take_lamps_dark_left,  // the own lamps and the 30-games lamp
  ladder_take_lamps_dark_right,
  ladder_take_lamps_dark_middle,
};

std::span<const int> lampGroup(LampGroup group);
void lamps_dark(Automat& a, LampGroup group);

}  // namespace kwiba::ladders
