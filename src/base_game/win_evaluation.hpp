#pragma once
// The decision of a game's win, as the steps 97-99 make it. Each returns the step at which play goes on,
// or 0 when the step requests no jump; the step actions only add the jump.

#include "engine/state.hpp"

namespace kwiba {

// Step 97: `w1`-`w5` and `feld` from the stop positions.
void win_rows_read(State& s);

// Step 98: the reel step of ultra special games, the arming (which sets `kwiba_risk`) and the end of the
// star risk.
int win_feature_target(State& s);

// Step 99: `risiko_vorgabe`, `risikoleiter`, `blinken`, the raise requests, `risiko_vorgabe2` and
// `win_4_euro`, and the follow-up phase.
int win_evaluation_target(State& s);

}  // namespace kwiba
