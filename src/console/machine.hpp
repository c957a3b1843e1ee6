#pragma once
// A machine with headless services: the script driver, the tests and the benchmarks run on it.

#include <memory>

#include "core/automat.hpp"
#include "platform/headless/headless_services.hpp"

namespace kwiba {

// The services are the machine's own members (m.random, m.sounds, m.store, ...), for tests to steer.
class HeadlessMachine : public headless::Services {
 public:
  // The machine keeps its state in `store` when one is given (it must outlive the machine), else in
  // the memory store.
  explicit HeadlessMachine(std::uint64_t seed = 1, LaunchParameters launch = {}, KeyValueStore* store = nullptr);

  Automat& automat() { return *automat_; }
  // One tick, then the clock moves on by one tick and the timers that are due run.
  void tick();
  void ticks(int n) {
    for (int i = 0; i < n; ++i) tick();
  }
  // Ticks until a tick enters the step; false when max ticks passed first.
  bool runUntil(int step, long max = 1000000);
  // A new machine from step 1 with the same services and store.
  void restart();

 private:
  KeyValueStore* outsideStore_;
  std::unique_ptr<Automat> automat_;
};

}  // namespace kwiba
