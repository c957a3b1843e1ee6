#pragma once
// What the three reel stops and the re-spin share.

#include <array>

#include "base_game/reels.hpp"

namespace kwiba {

// The settle after a stop: the reel's pictures from their build 2 px low to these offsets, a step each.
constexpr std::array<double, 4> kSettleOffsets = {-2, +1, -1, 0};

// A stop at a random position: the reel drawn there, with the stop sound.
void reel_stop(Automat& a, Reel reel);

// The one re-spin of a game: the left reel spins again and play goes back to spin_respin.
void respin_left_reel(Automat& a);

}  // namespace kwiba
