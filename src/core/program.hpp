#pragma once
// The machine's code: the step program (an optional action for each of the 2223 steps) and the actions
// of the clip classes. Each phase installs its own steps; the whole is built once and shared by every
// machine.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/action.hpp"
#include "core/clip_class.hpp"
#include "core/constants.hpp"
#include "core/state.hpp"

namespace kwiba {

using StepAction = Action<Automat&>;

class Phase;

class Program {
 public:
  Program();
  // The clip steps point at each other: a copy's would point into the original.
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  Program(Program&&) = default;
  Program& operator=(Program&&) = default;

  // A phase by its name and entry step; its steps are installed by their offset from the entry.
  Phase phase(std::string_view name, int entry);
  // A phase whose entry step is named in core/entry_steps.hpp.
  Phase phase(std::string_view name);

  // Installs the action of a step; a step carries at most one action.
  void at(int step, std::string_view phase, StepAction action);
  // Installs the action of one clip step of a clip class; the class's length comes with its artwork.
  // A guard names a flag whose 0 makes the action do nothing: the action tests it itself, and the guard
  // only spares the pass the call (debug builds make it anyway, and check that it changes nothing).
  void clip(std::string_view clipSymbol, int clipStep, ClipAction action, ClipGuard guard = nullptr);
  // Installs a clip step that jumps its own clip to clip step `to` while `field` holds `when`, and else
  // does nothing.
  void clipJumpWhen(std::string_view clipSymbol, int clipStep, ClipGuard field, int when, int to);

  const StepAction* action(int step) const {
    const StepAction& a = actions_[static_cast<std::size_t>(step)];
    return a ? &a : nullptr;
  }
  std::string_view phase(int step) const { return phases_[static_cast<std::size_t>(step)]; }
  // Whether the step lies inside an installed phase (from its entry to its last installed step) or is
  // an entry that holds; a jump to any other step without an action leads into a phase not built.
  bool covers(int step) const { return covered_[static_cast<std::size_t>(step)] != 0; }
  // For phases: the steps from `from` to `to` lie inside an installed phase.
  void cover(int from, int to);
  const ClipClass* clipClass(std::string_view symbol) const { return findClipClass(clipClasses_, symbol); }
  const ClipClasses& clipClasses() const { return clipClasses_; }

 private:
  // The class of the clip symbol, made at its first step, where clip step `clipStep` is still free.
  ClipClass& clipClassAt(std::string_view clipSymbol, int clipStep);

  std::array<StepAction, kLastStep + 1> actions_;
  std::array<std::string_view, kLastStep + 1> phases_;
  std::array<char, kLastStep + 1> covered_{};
  ClipClasses clipClasses_;
};

// A phase of the step program: twin phases are one function that installs its steps through the Phase
// it is given, once for each twin's entry.
class Phase {
 public:
  Phase(Program& program, std::string_view name, int entry) : program_(program), name_(name), entry_(entry) {}
  int entry() const { return entry_; }
  int step(int offset) const { return entry_ + offset; }
  std::string_view name() const { return name_; }
  // Installs the action of the step at that offset from the entry.
  void at(int offset, StepAction action) const {
    program_.at(entry_ + offset, name_, std::move(action));
    program_.cover(entry_, entry_ + offset);
  }

 private:
  Program& program_;
  std::string_view name_;
  int entry_;
};

// The program with every phase of the machine installed.
const Program& machineProgram();

}  // namespace kwiba
