#include "console/machine.hpp"

namespace kwiba {

HeadlessMachine::HeadlessMachine(std::uint64_t seed, LaunchParameters launchWith, KeyValueStore* outsideStore,
                                 HttpClient* outsideHttp)
    : headless::Services(seed), outsideStore_(outsideStore), outsideHttp_(outsideHttp) {
  launch = std::move(launchWith);
  restart();
}

void HeadlessMachine::restart() {
  automat_.reset();
  automat_ = std::make_unique<Automat>(machineProgram(), services(outsideStore_ ? *outsideStore_ : store, server()));
}

void HeadlessMachine::ticksUntilFault(long n) {
  for (long i = 0; i < n; ++i) {
    tick();
    if (!automat_->fault().empty()) return;
  }
}

bool HeadlessMachine::runUntil(int step, long max) {
  for (long i = 0; i < max; ++i) {
    tick();
    // A tick enters a step or two: a plain look beats the unrolled search.
    for (const int entered : automat_->enteredSteps())
      if (entered == step) return true;
    if (!automat_->fault().empty()) return false;
  }
  return false;
}

}  // namespace kwiba
