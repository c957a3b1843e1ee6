/*
 * Runs one machine tick, then the timers due by its end.
 */
#include "core/tick_driver.hpp"

#include "core/constants.hpp"

namespace kwiba {

void runTick(Automat& automat, SteppedClock& clock) {
  automat.tick();
  // Advanced before the timer check, so timers falling due within this tick run now.
  clock.advance(kMillisPerTick);
  automat.runDueTimers(clock.nowMillis());
}

}  // namespace kwiba
