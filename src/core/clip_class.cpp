/*
 * Fills a clip class's table of steps and, after each install, rebuilds the links that let the
 * pass go straight from a step to the next one with an action.
 */
#include "core/clip_class.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

namespace kwiba {

// One slot more than the length, so that steps 1 to length index the table directly.
ClipClass::ClipClass(int length) : length(length), steps(static_cast<std::size_t>(length) + 1) {
  assert(length >= 1 && length < kClipWheel);
}

void ClipClass::install(int clipStep, ClipAction action, ClipGuard guard) {
  assert(clipStep >= 1 && clipStep <= length && !installed(clipStep));
  ClipStep& slot = steps[static_cast<std::size_t>(clipStep)];
  slot.action = std::move(action);
  slot.scripted = static_cast<bool>(slot.action);
  slot.guard = guard;
  link();
}

void ClipClass::installJumpWhen(int clipStep, ClipGuard field, int when, int to) {
  assert(clipStep >= 1 && clipStep <= length && !installed(clipStep) && field);
  ClipStep& slot = steps[static_cast<std::size_t>(clipStep)];
  slot.scripted = true;
  slot.jumpField = field;
  slot.jumpWhen = when;
  // A target outside the clip lands on its nearest end: with 10 steps, 0 becomes 1 and 14 becomes
  // 10.
  slot.jumpTo = static_cast<std::int8_t>(std::clamp(to, 1, length));
  link();
}

void ClipClass::link() {
  sleepGuard = oneGuard();
  for (ClipStep& s : steps) s.sleeps = sleepGuard && s.scripted;
  for (int from = 0; from <= length; ++from) {
    ClipStep& fromStep = steps[static_cast<std::size_t>(from)];
    fromStep.nextScripted = 0;
    fromStep.next = nullptr;
    for (int d = 1; d <= length; ++d) {
      // Wraps past the last step: with length 10, from 8 the search tries 9, 10, then 1. At d =
      // length it is back at the start, so a lone scripted step links to itself a full turn later.
      const int to = (from + d - 1) % length + 1;
      if (installed(to)) {
        fromStep.nextScripted = static_cast<std::int8_t>(d);
        // The class lives in its map node and its steps never grow again: the address lasts.
        fromStep.next = &steps[static_cast<std::size_t>(to)];
        break;
      }
    }
  }
}

ClipGuard ClipClass::oneGuard() const {
  ClipGuard guard = nullptr;
  for (const ClipStep& s : steps) {
    if (!s.scripted) continue;
    // One scripted step without a guard, or with a different one, keeps the whole class from
    // sleeping.
    if (!s.guard || (guard && s.guard != guard)) return nullptr;
    guard = s.guard;
  }
  return guard;
}

}  // namespace kwiba
