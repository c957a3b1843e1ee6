#pragma once
// A machine with headless services: the script driver, the tests and the benchmarks run on it.

#include <memory>

#include "engine/automat.hpp"
#include "engine/tick_driver.hpp"
#include "platform/headless/headless_services.hpp"

namespace kwiba {

// The services are the machine's own members (m.random, m.sounds, m.store, ...), for tests to steer.
class HeadlessMachine : public headless::Services {
 public:
  // The machine keeps its state in `store` when one is given (it must outlive the machine), else in
  // the memory store; it reaches its server through `http` when one is given, else through the scripted one.
  explicit HeadlessMachine(std::uint64_t seed = 1, LaunchParameters launch = {}, KeyValueStore* store = nullptr,
                           HttpClient* http = nullptr);

  Automat& automat() { return *automat_; }
  // One tick, then the clock moves on by one tick, the timers that are due run and the replies that have
  // arrived are handed over. Inline: the runs until a step call it at every tick.
  void tick() {
    runTick(*automat_, clock);
    // The clock runs far faster than real time: a reply in flight is waited for, so that a run against a
    // real server goes the same every time.
    // The scripted server is called as itself, so that a tick with nothing in flight costs two compares.
    if (outsideHttp_) {
      outsideHttp_->awaitInFlight();
      outsideHttp_->poll();
    } else {
      http.awaitInFlight();
      http.poll();
    }
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) tick();
  }
  // Up to n ticks, ending after the first that leaves a fault.
  void ticksUntilFault(long n);
  // Ticks until a tick enters the step; false when max ticks passed first.
  bool runUntil(int step, long max = 1000000);
  // A new machine from step 1 with the same services and store.
  void restart();

 private:
  HttpClient& server() { return outsideHttp_ ? *outsideHttp_ : http; }

  KeyValueStore* outsideStore_;
  HttpClient* outsideHttp_;
  std::unique_ptr<Automat> automat_;
};

}  // namespace kwiba
