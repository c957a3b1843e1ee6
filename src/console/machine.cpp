#include "console/machine.hpp"

#include <algorithm>

#include "core/tick_driver.hpp"

namespace kwiba {

HeadlessMachine::HeadlessMachine(std::uint64_t seed, LaunchParameters launchWith, KeyValueStore* outsideStore)
    : headless::Services(seed), outsideStore_(outsideStore) {
  launch = std::move(launchWith);
  restart();
}

void HeadlessMachine::restart() {
  automat_.reset();
  automat_ = std::make_unique<Automat>(machineProgram(), services(outsideStore_ ? *outsideStore_ : store));
}

void HeadlessMachine::tick() { runTick(*automat_, clock); }

bool HeadlessMachine::runUntil(int step, long max) {
  for (long i = 0; i < max; ++i) {
    tick();
    const auto& entered = automat_->enteredSteps();
    if (std::find(entered.begin(), entered.end(), step) != entered.end()) return true;
    if (!automat_->fault().empty()) return false;
  }
  return false;
}

}  // namespace kwiba
