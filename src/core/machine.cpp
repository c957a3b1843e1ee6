/*
 * Runs an Automat by itself, one tick at a time, until a wanted step is entered, a fault appears
 * or the tick limit is used up.
 */
#include "core/machine.hpp"

#include <algorithm>

namespace kwiba {

HeadlessMachine::HeadlessMachine(std::uint64_t seed, LaunchParameters launch, KeyValueStore* outsideStore)
    : random(seed), launch_(std::move(launch)), outsideStore_(outsideStore) {
  restart();
}

void HeadlessMachine::restart() {
  // The old Automat goes first, so two never share the services.
  automat_.reset();
  KeyValueStore& kept = outsideStore_ ? *outsideStore_ : store;
  automat_ = std::make_unique<Automat>(machineProgram(), Services{random, sounds, kept, clock, app, launch_});
}

void HeadlessMachine::tick() {
  automat_->tick();
  clock.advance(kMillisPerTick);
  automat_->runDueTimers();
}

bool HeadlessMachine::runUntil(int step, long max) {
  for (long i = 0; i < max; ++i) {
    tick();
    const auto& entered = automat_->enteredSteps();
    // Checked before the fault: a step entered in the faulting tick counts as reached.
    if (std::find(entered.begin(), entered.end(), step) != entered.end()) return true;
    if (!automat_->fault().empty()) return false;
  }
  return false;
}

}  // namespace kwiba
