#pragma once
// The script driver's machine: a headless machine behind the script host interface.

#include "console/machine.hpp"
#include "console/script.hpp"

namespace kwiba {

class HeadlessScriptHost final : public ScriptHost {
 public:
  explicit HeadlessScriptHost(std::uint64_t seed = 1, LaunchParameters launch = {}, KeyValueStore* store = nullptr)
      : machine(seed, std::move(launch), store) {}
  Automat& automat() override { return machine.automat(); }
  void tick() override { machine.tick(); }
  void restart() override { machine.restart(); }
  void queueRandom(double value) override { machine.random.queue(value); }
  headless::RecordedSounds takeSounds() override { return machine.sounds.takeAll(); }

  HeadlessMachine machine;
};

}  // namespace kwiba
