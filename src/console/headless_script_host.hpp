#pragma once
// The script driver's machine: a headless machine behind the script host interface.

#include "console/machine.hpp"
#include "console/recorded_http.hpp"
#include "console/script.hpp"

namespace kwiba {

// Its server is `server` when one is given (a real one), else the scripted one that `reply` answers from.
class HeadlessScriptHost final : public ScriptHost {
 public:
  explicit HeadlessScriptHost(std::uint64_t seed = 1, LaunchParameters launch = {}, KeyValueStore* store = nullptr,
                              HttpClient* server = nullptr)
      : realServer_(server != nullptr), recorded_(server ? *server : scripted_), machine(seed, std::move(launch), store, &recorded_) {}
  Automat& automat() override { return machine.automat(); }
  void tick() override { machine.tick(); }
  void restart() override { machine.restart(); }
  void queueRandom(double value) override { machine.random.queue(value); }
  headless::RecordedSounds takeSounds() override { return machine.sounds.takeAll(); }
  std::optional<std::string> queueReply(HttpReply reply) override {
    if (realServer_) return std::string("reply answers only for the scripted server, not a real one");
    scripted_.queueReply(std::move(reply));
    return std::nullopt;
  }
  std::optional<std::vector<std::string>> takeRequests() override { return recorded_.take(); }

 private:
  bool realServer_;
  headless::ScriptedHttp scripted_;
  RecordedHttp recorded_;

 public:
  HeadlessMachine machine;
};

}  // namespace kwiba
