#pragma once
// The groups of ladder lamps that a phase darkens in one action.

#include <span>

#include "assets/ladder_lamps.hpp"
#include "engine/automat.hpp"

namespace kwiba::ladders {

using assets::Ladder;

enum class LampGroup {
  ladder_lamps_dark,           // all 32 ladder lamps
  ladder_lamps_dark_but_zero,  // the 29 without the three zero lamps
  start_draw_lamps_dark,       // the START draw of a side: all but the other side's and the middle zero lamp
  side_ladders_dark,           // the 26 of both side ladders
  ladder_own_lamps_dark,       // zero lamp, rungs and top lamp of one ladder
  ladder_take_lamps_dark,      // the own lamps and the 30-games lamp of one ladder
};

// The lamps of the group; the ladder names the side of the groups that have one and is passed over by
// the others.
std::span<const int> lampGroup(LampGroup group, Ladder ladder = Ladder::left);
void lamps_dark(Automat& a, LampGroup group, Ladder ladder = Ladder::left);

}  // namespace kwiba::ladders
