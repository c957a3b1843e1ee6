#pragma once
// Every headless service in one place, for the machines of tests, benchmarks and the script driver.

#include <cstdint>

#include "platform/headless/scripted_http.hpp"
#include "platform/portable/portable_services.hpp"

namespace kwiba::headless {

// An app that notes what the machine asks of it.
class QuietApp final : public AppControl {
 public:
  void quit() override { quitRequested = true; }
  void setExactFit(bool exact) override { exactFit = exact; }
  bool quitRequested = false;
  bool exactFit = false;
};

struct Services {
  explicit Services(std::uint64_t seed = 1) : random(seed) {}

  // The services a machine is built on; it keeps its state in `kept`, or in the memory store.
  kwiba::Services services() { return services(store); }
  kwiba::Services services(KeyValueStore& kept) { return services(kept, http); }
  kwiba::Services services(KeyValueStore& kept, HttpClient& server) {
    return {random, sounds, kept, clock, app, server, launch};
  }

  portable::ScriptedRandom random;
  portable::RecordingSounds sounds;
  portable::MemoryStore store;
  portable::TickClock clock;
  QuietApp app;
  ScriptedHttp http;
  LaunchParameters launch;
};

}  // namespace kwiba::headless
