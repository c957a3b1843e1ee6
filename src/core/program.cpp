/*
 * Collects the actions of the machine's steps and of its clip classes, and checks each one as it
 * is installed. A phase is looked up by name, its steps go in through at(), and cover() marks the
 * range they span. Clip steps go through clipClassAt(), which makes a class at its first step. A
 * step that breaks a rule prints a message and aborts the process, so no program runs with a clash
 * in it.
 */
#include "core/program.hpp"

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "assets/clip_lengths.hpp"
#include "core/entry_steps.hpp"

namespace kwiba {
namespace {

[[noreturn]] void installFault(const char* what, std::string_view name, int number) {
  std::fprintf(stderr, "kwiba: %s (%.*s, %d)\n", what, static_cast<int>(name.size()), name.data(), number);
  std::abort();
}

}  // namespace

Program::Program() {
  // An entry that holds counts as covered even when no action is installed there.
  for (const steps::Entry& e : steps::kEntries)
    if (e.kind == steps::Kind::hold) covered_[static_cast<std::size_t>(e.step)] = 1;
}

// Both ends are included: 60 to 64 marks five steps. The range is not checked here and must lie
// within 0 to kLastStep.
void Program::cover(int from, int to) {
  for (int s = from; s <= to; ++s) covered_[static_cast<std::size_t>(s)] = 1;
}

Phase Program::phase(std::string_view name, int entry) {
  // A named entry step and the phase installed under that name must agree.
  if (const steps::Entry* e = steps::findEntry(name); e && e->step != entry) installFault("phase at another step than its entry", name, entry);
  return Phase(*this, name, entry);
}

Phase Program::phase(std::string_view name) {
  const steps::Entry* e = steps::findEntry(name);
  if (!e) installFault("phase without an entry step", name, 0);
  return Phase(*this, name, e->step);
}

void Program::at(int step, std::string_view phase, StepAction action) {
  if (step < 1 || step > kLastStep) installFault("step outside the program", phase, step);
  auto& slot = actions_[static_cast<std::size_t>(step)];
  if (slot) installFault("step installed twice", phase, step);
  slot = std::move(action);
  // Marks this step alone; Phase::at also covers the steps between the entry and this one.
  covered_[static_cast<std::size_t>(step)] = 1;
  // Phase names are kept here so that a caller's temporary string is enough.
  static std::deque<std::string> names;
  // phases_ holds views into these strings. A deque does not move its elements when it grows at
  // the end, so earlier views stay valid, which a vector would not ensure.
  for (const auto& n : names)
    if (n == phase) {
      phases_[static_cast<std::size_t>(step)] = n;
      return;
    }
  names.emplace_back(phase);
  phases_[static_cast<std::size_t>(step)] = names.back();
}

ClipClass& Program::clipClassAt(std::string_view clipSymbol, int clipStep) {
  auto it = clipClasses_.find(clipSymbol);
  if (it == clipClasses_.end()) {
    int length = assets::clipLength(clipSymbol);
    if (length < 1) installFault("clip class without clip steps", clipSymbol, clipStep);
    // The length must stay below kClipWheel; a length equal to it is refused as well.
    if (length >= kClipWheel) installFault("clip class as long as the clip wheel", clipSymbol, length);
    it = clipClasses_.try_emplace(std::string(clipSymbol), length).first;
  }
  ClipClass& cls = it->second;
  // Clip steps count from 1, so a class of length 12 takes steps 1 to 12.
  if (clipStep < 1 || clipStep > cls.length) installFault("clip step beyond the clip's length", clipSymbol, clipStep);
  if (cls.installed(clipStep)) installFault("clip step installed twice", clipSymbol, clipStep);
  return cls;
}

void Program::clip(std::string_view clipSymbol, int clipStep, ClipAction action, ClipGuard guard) {
  clipClassAt(clipSymbol, clipStep).install(clipStep, std::move(action), guard);
}

void Program::clipJumpWhen(std::string_view clipSymbol, int clipStep, ClipGuard field, int when, int to) {
  clipClassAt(clipSymbol, clipStep).installJumpWhen(clipStep, field, when, to);
}

}  // namespace kwiba
