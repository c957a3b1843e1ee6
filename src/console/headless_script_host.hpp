#pragma once
// The script driver's machine: a headless machine behind the script host interface.

#include <memory>

#include "console/machine.hpp"
#include "console/recorded_http.hpp"
#include "console/script.hpp"

namespace kwiba {

// Its server is `server` when one is given (a real one), else the machine's scripted one that `reply`
// answers from.
class HeadlessScriptHost final : public ScriptHost {
 public:
  explicit HeadlessScriptHost(std::uint64_t seed = 1, LaunchParameters launch = {}, KeyValueStore* store = nullptr,
                              HttpClient* server = nullptr)
      : recorded_(server ? std::make_unique<RecordedHttp>(*server) : nullptr),
        machine(seed, std::move(launch), store, recorded_.get()) {}
  Automat& automat() override { return machine.automat(); }
  void tick() override { machine.tick(); }
  void ticksUntilFault(long n) override { machine.ticksUntilFault(n); }
  void restart() override { machine.restart(); }
  void queueRandom(double value) override { machine.random.queue(value); }
  portable::RecordedSounds takeSounds() override { return machine.sounds.takeAll(); }
  std::optional<std::string> queueReply(HttpReply reply) override {
    if (recorded_) return std::string("reply answers only for the scripted server, not a real one");
    machine.http.queueReply(std::move(reply));
    return std::nullopt;
  }
  std::optional<std::vector<std::string>> takeRequests() override {
    if (recorded_) return recorded_->take();
    // The scripted server keeps every URL itself, so that its ticks call it as itself.
    const std::vector<std::string>& asked = machine.http.requests();
    std::vector<std::string> since(asked.begin() + static_cast<std::ptrdiff_t>(taken_), asked.end());
    taken_ = asked.size();
    return since;
  }
  bool quitRequested() const override { return machine.app.quitRequested; }

 private:
  std::unique_ptr<RecordedHttp> recorded_;  // a real server's URLs
  std::size_t taken_ = 0;                   // of the scripted server's URLs

 public:
  HeadlessMachine machine;
};

}  // namespace kwiba
