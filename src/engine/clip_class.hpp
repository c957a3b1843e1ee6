#pragma once
// A clip class as the clip pass reads it: the actions of its clip steps, each step knowing the next step
// with an action. The program installs them once through the class; the scene's clip pass walks them.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action.hpp"
#include "engine/state.hpp"

namespace kwiba {

class Automat;

using ClipId = std::int32_t;
using PicId = std::int32_t;  // a picture of the scene
constexpr ClipId kNoClip = -1;
constexpr PicId kNoPicture = -1;

// The clip pass finds the clips due at a pass on a wheel of this many passes. Every clip class is
// shorter, so that no clip is due a whole turn of the wheel ahead, and a slot holds only the clips due
// at the pass that reads it.
constexpr int kClipWheel = 64;
using ClipAction = Action<Automat&, ClipId>;
// A flag of the machine without which a clip step's action does nothing: while it is 0 the clip pass
// passes the step without calling the action.
using ClipGuard = int State::*;

// What the clip pass reads of a clip step, side by side so that one visit touches one place: a cache line,
// which a step of the table would straddle at the table's plain alignment (1-2 % of the autoplay
// benchmarks' time, though not one instruction).
struct alignas(64) ClipStep {
  ClipAction action;
  ClipGuard guard = nullptr;  // the action's guard, or none
  // The next step with an action, so that a visit goes on from step to step without the clip's table;
  // none when the class has no action.
  const ClipStep* next = nullptr;
  // A step that only jumps its own clip while a flag holds a value has no action: the pass makes the jump
  // itself, as every button does at every round of its timeline, without a call (48-58 instructions a
  // tick fewer, 11-14 %). None for any other step.
  ClipGuard jumpField = nullptr;
  int jumpWhen = 0;
  // Small, as every class is shorter than the wheel, so that the step keeps to its cache line.
  std::int8_t jumpTo = 0;        // the clip step the jump lands on
  std::int8_t nextScripted = 0;  // how many clip steps on the next step with an action lies; 0 for none
  bool scripted = false;         // an action or a jump on a flag is installed
  // The guard is that of every action of the class: while it is off, the clip does nothing at all, and
  // the pass lets it sleep rather than visit it (57-61 instructions a tick fewer, 13 %).
  bool sleeps = false;
};
static_assert(sizeof(ClipStep) == 64);

struct ClipClass {
  explicit ClipClass(int length);
  // The steps point at each other: a copy's would point into the original.
  ClipClass(const ClipClass&) = delete;
  ClipClass& operator=(const ClipClass&) = delete;

  // The action of clip step 1..length, which has none yet. A guard names a flag whose 0 makes the
  // action do nothing: the action tests it itself, and the guard only spares the pass the call.
  void install(int clipStep, ClipAction action, ClipGuard guard);
  // A clip step that jumps its own clip to clip step `to` (held to 1..length) while `field` holds
  // `when`, and else does nothing.
  void installJumpWhen(int clipStep, ClipGuard field, int when, int to);
  bool installed(int clipStep) const { return steps[static_cast<std::size_t>(clipStep)].scripted; }

  int length = 1;
  ClipGuard sleepGuard = nullptr;  // the guard of every action, when they all have the same
  std::vector<ClipStep> steps;  // by clip step 0..length; step 0 (not yet at any step) has no action
  int number(const ClipStep* step) const { return static_cast<int>(step - steps.data()); }

 private:
  // What the steps know of each other, anew after each step installed.
  void link();
  // The guard of every installed step, when they all have the same; none else.
  ClipGuard oneGuard() const;
};

// A program's clip classes by their symbol: the scene gives a clip the class its symbol names.
using ClipClasses = std::map<std::string, ClipClass, std::less<>>;

inline const ClipClass* findClipClass(const ClipClasses& classes, std::string_view symbol) {
  auto it = classes.find(symbol);
  return it == classes.end() ? nullptr : &it->second;
}

}  // namespace kwiba
