#pragma once
// Where each of the 13,824 games of reel stops goes: for driving games into a feature on purpose (the
// soak, the benchmarks).

#include <functional>

#include "engine/state.hpp"

namespace kwiba {

struct Stops {
  int left, middle, right;
};

// Calls `visit` with every combination of stops and the step that the feature check, or else the
// evaluation, sends that game to when it is played in the state `before` (0: no win).
void forEachStop(const State& before, const std::function<void(const Stops&, int target)>& visit);

}  // namespace kwiba
