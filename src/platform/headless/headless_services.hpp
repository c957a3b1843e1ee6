#pragma once
// Every headless service in one place, for the machines of tests, benchmarks and the script driver.

#include <cstdint>

#include "platform/portable/portable_services.hpp"
#include "platform/headless/scripted_http.hpp"

namespace kwiba::headless {

struct Services {
  explicit Services(std::uint64_t seed = 1) : random(seed) {}

  // The services a machine is built on; it keeps its state in `kept`, or in the memory store.
  kwiba::Services services() { return services(store); }
  kwiba::Services services(KeyValueStore& kept) { return services(kept, http); }
  kwiba::Services services(KeyValueStore& kept, HttpClient& server) {
    return {random, sounds, kept, clock, app, server, launch};
  }

  ScriptedRandom random;
  RecordingSounds sounds;
  MemoryStore store;
  TickClock clock;
  QuietApp app;
  ScriptedHttp http;
  LaunchParameters launch;
};

}  // namespace kwiba::headless
