#pragma once
// One tick as every platform drives the machine, so that the timers of kwiba-sim, the tests and the
// desktop app fall on the same ticks.

#include "engine/automat.hpp"
#include "engine/constants.hpp"

namespace kwiba {

// The tick, then the machine's clock moves on by one tick and the interval timers that are due run.
// `clock` is the clock the machine was built on.
inline void runTick(Automat& automat, SteppedClock& clock) {
  automat.tick();
  clock.advance(kMillisPerTick);
  automat.runDueTimers(clock.nowMillis());
}

}  // namespace kwiba
