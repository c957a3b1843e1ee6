#pragma once
// The machine: all state, and the rooms it holds: the step runner, the scene with its clips, the sound
// pairs, the glyphs and the services. Its tick drives the step program and the clips one step.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/sounds.hpp"
#include "core/digit_glyphs.hpp"
#include "core/pointer_routing.hpp"
#include "core/program.hpp"
#include "core/scene.hpp"
#include "core/services.hpp"
#include "core/state.hpp"
#include "core/step_runner.hpp"
#include "core/web_state.hpp"

namespace kwiba {

struct SoundPair {
  bool made = false;
  double volume = 0.9;  // the pair's own volume transform
};

class Automat : public State {
 public:
  Automat(const Program& program, Services services);
  Automat(const Automat&) = delete;
  Automat& operator=(const Automat&) = delete;

  // One tick: the step program, then every playing clip in the order the clips were made. Inline, the
  // runner's step and all, so that a tick runs in its caller's loop: 13 instructions a tick fewer (3 %)
  // in the no-win autoplay benchmark.
  void tick() {
    runner_.tick();
    scene.clips().advance();
  }
  void runDueTimers(std::int64_t nowMillis) { runner_.runDueTimers(nowMillis); }

  // The runner's operations, for step actions, tests and the console (core/step_runner.hpp).
  void jump(int step) { runner_.jump(step); }
  void halt() { runner_.halt(); }
  void resumeAt(int step) { runner_.resumeAt(step); }
  void startTimer(int periodMillis, StepAction callback) { runner_.startTimer(periodMillis, std::move(callback)); }

  // A value that no phase can bring reached a phase: one line on standard error, and play goes on.
  void warn(std::string_view phase, const std::string& message);
  int warnings() const { return warnings_; }
  // For clip actions and the handlers of a clip.
  // A jump made between ticks takes effect at once: the target's action runs before the call returns.
  void clipJump(ClipId clip, int clipStep) {
    scene.clips().jump(clip, clipStep);
    if (scene.clips().followsAtOnce(clip)) scene.clips().runPendingJump(clip);
  }
  void clipStop(ClipId clip) { scene.clips().stop(clip); }

  // Sounds through their pairs.
  void play(assets::Sound sound) { playTimes(sound, 1); }
  void playThreeTimes(assets::Sound sound) { playTimes(sound, 3); }
  void stopAllSounds() { services_.sounds.stopAll(); }
  void setMasterVolume(double volume) { services_.sounds.setMasterVolume(volume); }
  void makeSoundPairs();

  // A value in [0, 1) of the platform's random source.
  double random() { return services_.random.next(); }
  // round(random x 100): 0..100, the ends half as likely as the rest.
  int percentRoll();

  // Pointer input between ticks, at a stage point.
  void pointer(const PointerEvent& event) { pointers.route(event); }

  const Program& program() const { return runner_.program(); }
  Services& services() { return services_; }

  // What the runner shows (core/step_runner.hpp).
  int currentStep() const { return runner_.currentStep(); }
  bool halted() const { return runner_.halted(); }
  std::uint64_t ticks() const { return runner_.ticks(); }
  const std::vector<int>& enteredSteps() const { return runner_.enteredSteps(); }
  void watch(int step) { runner_.watch(step); }
  bool watchedEntered() const { return runner_.watchedEntered(); }
  const std::string& fault() const { return runner_.fault(); }

  Scene scene;
  PointerRouting pointers{scene, *this};
  std::array<SoundPair, assets::kSoundCount> soundPairs{};
  // Handles of the pictures that phases address directly (set when the scene is built).
  PicId walzenpanel = kNoPicture;
  // The 210 glyphs of the digit displays, made at step 4.
  DigitGlyphs digitGlyphs;
  // What the last save of step 33 wrote into the local store, key by key in the save's order.
  struct SavedGame {
    bool written = false;
    std::vector<StoreValue> values;
  } savedGame;
  // The web edition's load and save (core/web_edition.hpp).
  WebEdition web;

 private:
  void playTimes(assets::Sound sound, int times);

  Services services_;
  StepRunner runner_;
  int warnings_ = 0;
};

}  // namespace kwiba
