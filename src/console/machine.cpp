#include "console/machine.hpp"

#include "machine/program.hpp"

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
  // The number of steps a tick enters varies with the jumps: a look through them would keep the
  // processor guessing where it ends (14 instructions a tick more, 3 %, in the autoplay benchmarks).
  automat_->watch(step);
  for (long i = 0; i < max; ++i) {
    tick();
    if (automat_->watchedEntered()) return true;
    if (!automat_->fault().empty()) return false;
  }
  return false;
}

}  // namespace kwiba
