#pragma once
// The step runner: the step the machine stands at, the jumps its actions make within a tick, the halt
// and its fault, and the interval timers. It runs the actions of the program on the machine it was
// made for, which holds it.

#include <cstdint>
#include <string>
#include <vector>

#include "core/program.hpp"
#include "core/services.hpp"

namespace kwiba {

class StepRunner {
 public:
  StepRunner(const Program& program, Automat& machine, const Clock& clock);
  StepRunner(const StepRunner&) = delete;
  StepRunner& operator=(const StepRunner&) = delete;

  // The step program's part of a tick: the next step entered, then the chain of jumps its action made.
  // Inline in the machine's tick (core/automat.hpp).
  void tick() {
    ++ticks_;
    entered_.clear();
    if (halted_) return;
    enter(step_ + 1);
    if (pendingJump_ != 0 && !halted_) followJumps();
  }
  // Between ticks: every interval timer that is due by the clock, which reads `nowMillis`, calls its
  // callback. Most ticks have none due and end at the one compare here.
  void runDueTimers(std::int64_t nowMillis) {
    if (nowMillis >= nextTimerDue_) runTimers(nowMillis);
  }
  void startTimer(int periodMillis, StepAction callback);

  void jump(int step) { pendingJump_ = step; }
  void halt() {
    halted_ = true;
    pendingJump_ = 0;
  }
  // Between ticks: the next tick enters this step, as if the step before it had just run.
  void resumeAt(int step) { step_ = step - 1; }

  const Program& program() const { return program_; }
  int currentStep() const { return step_; }
  bool halted() const { return halted_; }
  std::uint64_t ticks() const { return ticks_; }
  // Every step the last tick entered, in order.
  const std::vector<int>& enteredSteps() const { return entered_; }
  // From now on, whether a tick has entered the step, known without a look through the steps each
  // tick entered.
  void watch(int step) {
    watched_ = step;
    watchedEntered_ = false;
  }
  bool watchedEntered() const { return watchedEntered_; }
  // Set when the program would run past its last step or into a jump chain without end; the program
  // halts then.
  const std::string& fault() const { return fault_; }

 private:
  void enter(int step) {
    if (step > kLastStep) {
      stopPastTheEnd(step);
      return;
    }
    step_ = step;
    noteEntered(step);
    if (const StepAction* action = program_.action(step)) (*action)(machine_);
  }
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
  void runTimers(std::int64_t now);

  struct Timer {
    int period;
    std::int64_t due;
    StepAction callback;
  };

  const Program& program_;
  Automat& machine_;
  const Clock& clock_;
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
};

}  // namespace kwiba
