#pragma once
// The three reels on the face: showing a reel spinning, and making its symbol pictures at a stop.

#include "engine/automat.hpp"

namespace kwiba {

enum class Reel { left = 0, middle = 1, right = 2 };

const Strip& reelStrip(const State& state, Reel reel);
// The position field and the row index fields (rows 2, 3, ...) of a reel.
int& reelPosition(State& state, Reel reel);
void setReelPosition(State& state, Reel reel, int position);

// A stop position from a random value: round(r x 24), 24 taken as 0.
int reelStopFromRandom(double r);

void reel_spin_show(Automat& a, Reel reel);
void reel_symbols_remove(Automat& a, Reel reel);
void reel_symbols_build(Automat& a, Reel reel, int position);
void reel_symbols_offset(Automat& a, Reel reel, double dy);

// Step 2: the reels' pictures at the start positions, added in the order of a fresh scene.
void reels_boot(Automat& a);

}  // namespace kwiba
