#pragma once
// The machine: all state, the scene, the sound pairs, and the runner that drives the step program and
// the clips one step a tick.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assets/sounds.hpp"
#include "core/digit_glyphs.hpp"
#include "core/pointer_routing.hpp"
#include "core/program.hpp"
#include "core/scene.hpp"
#include "core/services.hpp"
#include "core/state.hpp"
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

  // One tick: the step program, then every playing clip in the order the clips were made.
  void tick();
  // Between ticks: every interval timer that is due by the clock, which reads `nowMillis`, calls its
  // callback. Most ticks have none due and end at the one compare here.
  void runDueTimers(std::int64_t nowMillis) {
    if (nowMillis >= nextTimerDue_) runTimers(nowMillis);
  }

  // Runner operations for step actions.
  void jump(int step) { pendingJump_ = step; }
  void halt() { halted_ = true; pendingJump_ = 0; }
  // Between ticks, for tests and the console: the next tick enters this step, as if the step before it
  // had just run.
  void resumeAt(int step) { step_ = step - 1; }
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
  void startTimer(int periodMillis, StepAction callback);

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

  const Program& program() const { return program_; }
  Services& services() { return services_; }

  int currentStep() const { return step_; }
  bool halted() const { return halted_; }
  std::uint64_t ticks() const { return ticks_; }
  // Every step the last tick entered, in order.
  const std::vector<int>& enteredSteps() const { return entered_; }
  // For runs until a step: from now on, whether a tick has entered the step, known without a look
  // through the steps each tick entered.
  void watch(int step) {
    watched_ = step;
    watchedEntered_ = false;
  }
  bool watchedEntered() const { return watchedEntered_; }
  // Set when the program would run past its last step or into a jump chain without end; the program
  // halts then.
  const std::string& fault() const { return fault_; }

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
  void enter(int step);
  void noteEntered(int step) {
    // The list grows out of line, so that the tick saves no registers for it: 8 instructions a tick fewer
    // (2 %) in the autoplay benchmarks.
    if (entered_.size() == entered_.capacity()) growEntered();
    if (entered_.size() == entered_.capacity()) __builtin_unreachable();
    entered_.push_back(step);
    watchedEntered_ |= step == watched_;
  }
  void followJumps();
  [[gnu::noinline]] void growEntered() { entered_.reserve(2 * entered_.capacity()); }
  void stopAtMissingPhase(int target);
  void stopPastTheEnd(int step);
  void playTimes(assets::Sound sound, int times);
  void runTimers(std::int64_t now);

  struct Timer {
    int period;
    std::int64_t due;
    StepAction callback;
  };

  const Program& program_;
  Services services_;
  int step_ = 0;
  int pendingJump_ = 0;  // 0: none
  int lastJump_ = 0;     // the target of the last jump followed
  bool halted_ = false;
  std::uint64_t ticks_ = 0;
  std::vector<int> entered_;
  int watched_ = 0;
  bool watchedEntered_ = false;
  std::vector<Timer> timers_;
  // The earliest due of the timers.
  std::int64_t nextTimerDue_ = INT64_MAX;
  std::string fault_;
  int warnings_ = 0;
};

}  // namespace kwiba
