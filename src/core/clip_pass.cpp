// The clip pass.
//
// What it promises: each pass does what a plain pass would do that first moves every playing clip on
// one step (past its last step onto step 1), then visits the clips in the order they were made and
// calls the action of the step each stands at, and follows the jumps that action makes of its own
// clip within the same visit (a chain of at most kChainBound actions). A clip that another clip jumps
// or stops within the pass is not visited for the rest of it, and follows such a jump at the next pass,
// after that pass's step and action; a clip made within the pass is first visited at the next one.
// Between passes a jump is followed at once (runPendingJump). tests/core/clip_pass_test.cpp holds that
// plain pass and compares the two on random clip programs.
//
// Yet most clips do nothing at most passes, so the pass visits only the clips due at it, and skips
// what a visit would not change: a step without an action, a step whose guard is off (a guard is the
// class's promise that while it is 0 the action does nothing; debug builds call the action anyway and
// assert that it changed nothing), and a step that only jumps its clip on a flag (ClipStep::jumpField).
//
// A clip's place is held in one form, its timeline (step, stepPass): at pass stepPass it stood at
// `step`, and while it plays it moves on one step a pass from there. Its step at any pass follows
// from the timeline alone (stepAt); nothing else writes it, and reading it changes nothing.
//
// Invariants between passes (checkInvariants asserts them in debug builds):
// - Due: due_[place] is exactly what dueOf makes of the clip's timeline as of the last pass: for a
//   playing clip, awake, with no pending jump, the next pass at which it enters a step with an action,
//   and that step, which its timeline reaches then; {last pass + 1, no step} for a clip with a pending
//   jump (left only by a jump of another clip within a pass, or between passes past the bound of
//   chains within chains; the pass follows it, after the clip's next step); kNever for a stopped clip, a
//   sleeping one and one whose class has no action. No due lies at a pass already run, nor a whole
//   turn of the wheel ahead (every class is shorter than the wheel).
// - Wheel: a place due at pass p has its bit in word place / 64, slot p % kWheel. A bit may be stale
//   (its place due at another pass, or moved by a drop): the due test fails it, and the next pass that
//   reads its slot clears it. A place that is due at no pass may still have a stale bit, never a due.
// - Reading again: a pass reads each word of its slot once, and clears it when done, as what a pass
//   does makes no clip due at the pass itself, except for the two things that move places or dues
//   under it: a drop (the places after it move down one, and the first place not yet visited with
//   them) and a wake (a sleeper whose place is still to come may be due now). After either, the pass
//   reads the word again from the first place it has not visited.
// - Sleepers: a clip sleeps only when its class's actions all have one guard (ClipClass::sleepGuard)
//   and a visit found it off: every action would have done nothing, so the pass visits it no more
//   and looks only at the guard, at its start and after each action it calls. A sleeper is listed in
//   asleep_, has no due, and its guard is off and one of the at most kSleepGuards sleepGuards_; a
//   clip whose guard finds no room there stays awake. A jump or a stop wakes it at once; a guard
//   turned on wakes it with its timeline unbroken. Listed clips that woke by a jump or a stop leave the
//   list at the next wake.
// - The visited clip: while a pass calls an action, visiting_ is its clip; a jump or stop of that
//   clip only marks visitingChanged_, and the visit reschedules it when the chain ends.

#include "core/clip_pass.hpp"

#include <bit>
#include <cassert>
#include <utility>

#include "core/automat.hpp"

namespace kwiba {

ClipId ClipPass::make(PicId picture, const ClipClass* cls, int length) {
  ClipId id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    id = static_cast<ClipId>(clips_.size());
    clips_.emplace_back();
  }
  Clip& c = clips_[static_cast<std::size_t>(id)];
  c = Clip{};
  c.picture = picture;
  c.cls = cls;
  c.length = length;
  c.stepPass = passes_;
  c.alive = true;
  c.place = order_.size();
  order_.push_back(id);
  due_.push_back({kNever, nullptr});
  if (c.place / 64 * kWheel >= wheel_.size()) wheel_.resize(wheel_.size() + kWheel, 0);
  schedule(c, passes_);
  return id;
}

void ClipPass::drop(ClipId id) {
  Clip& c = clips_[static_cast<std::size_t>(id)];
  if (c.listed) unlistSleeper(id);
  // Its timeline stays readable: an action may still read the clip it just dropped.
  c.alive = false;
  const std::size_t at = c.place;
  order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(at));
  eraseDue(at);
  for (std::size_t i = at; i < order_.size(); ++i) clips_[static_cast<std::size_t>(order_[i])].place = i;
  if (at < unvisited_) --unvisited_;
  free_.push_back(id);
}

ClipPass::Due ClipPass::dueOf(const Clip& c, std::int64_t now) {
  if (c.pending != 0) return {now + 1, nullptr};
  if (!c.playing || c.asleep || !c.cls) return {kNever, nullptr};
  const ClipStep& from = c.cls->steps[static_cast<std::size_t>(stepAt(c, now))];
  if (!from.next) return {kNever, nullptr};
  return {now + from.nextScripted, from.next};
}

void ClipPass::setDue(std::size_t place, std::int64_t pass, const ClipStep* step) {
  Due& was = due_[place];
  was.step = step;
  if (was.pass == pass) return;
  if (was.pass != kNever) wheelWord(place, was.pass) &= ~placeBit(place);
  if (pass != kNever) wheelWord(place, pass) |= placeBit(place);
  was.pass = pass;
}

void ClipPass::eraseDue(std::size_t place) {
  setDue(place, kNever, nullptr);
  due_.erase(due_.begin() + static_cast<std::ptrdiff_t>(place));
  // The places after it move one down, in every slot.
  const std::size_t first = place / 64;
  const std::size_t words = wheel_.size() / kWheel;
  const std::uint64_t below = (std::uint64_t{1} << (place % 64)) - 1;
  for (std::size_t s = 0; s < kWheel; ++s) {
    std::uint64_t& head = wheel_[first * kWheel + s];
    head = (head & below) | ((head >> 1) & ~below);
    for (std::size_t w = first + 1; w < words; ++w) {
      std::uint64_t& next = wheel_[w * kWheel + s];
      wheel_[(w - 1) * kWheel + s] |= next << 63;
      next >>= 1;
    }
  }
  ++placesMoved_;
}

void ClipPass::stop(ClipId id) {
  if (!valid(id)) return;
  Clip& c = clips_[static_cast<std::size_t>(id)];
  settle(c, passes_);
  c.playing = false;
  c.asleep = false;
  schedule(c, passes_);
  if (id == visiting_) visitingChanged_ = true;
}

inline void ClipPass::runChain(Automat& automat, ClipId id, int chain) {
  for (; chain < kChainBound; ++chain) {
    Clip* c = &clips_[static_cast<std::size_t>(id)];
    if (c->cls) {
      const ClipStep& step = c->cls->steps[static_cast<std::size_t>(c->step)];
      if (step.scripted && (!step.guard || automat.*step.guard != 0)) {
        step.action(automat, id);
        // The action may have made clips (the table moves) or dropped this one.
        c = &clips_[static_cast<std::size_t>(id)];
        if (!c->alive) return;
      }
    }
    if (c->pending == 0) break;
    takeJump(*c, passes_);
  }
  Clip& c = clips_[static_cast<std::size_t>(id)];
  c.pending = 0;
  schedule(c, passes_);
}

void ClipPass::runPendingJump(Automat& automat, ClipId id) {
  if (!valid(id)) return;
  Clip& c = clips_[static_cast<std::size_t>(id)];
  if (c.pending == 0) return;
  takeJump(c, passes_);
  ++jumpsBetweenPasses_;
  // A clip's own jumps go on in its chain; those of others run a chain within this one, up to the bound.
  const ClipId outer = std::exchange(chaining_, id);
  ++chainsOutside_;
  runChain(automat, id, 0);
  --chainsOutside_;
  chaining_ = outer;
}

// The jump of a step that only jumps its clip, as its action and the chain would make it; false, with
// nothing done, when it lands on a step that the pass must visit.
inline bool ClipPass::ownJumpOntoAPlainStep(std::size_t place, const ClipStep& step, std::int64_t now) {
  Clip& c = clips_[static_cast<std::size_t>(order_[place])];
  const ClipStep& to = c.cls->steps[static_cast<std::size_t>(step.jumpTo)];
  if (to.scripted || !to.next) return false;
  c.step = step.jumpTo;
  c.stepPass = now;
  moveOn(place, now, to);
  return true;
}

inline bool ClipPass::passOver(Automat& automat, std::size_t place, const ClipStep& step, std::int64_t now) {
  if (step.jumpField) {
    if (automat.*step.jumpField != step.jumpWhen) {
      moveOn(place, now, step);
      return true;
    }
    if (ownJumpOntoAPlainStep(place, step, now)) return true;
  }
  // A step whose guard is off does nothing: on to the clip's next step with an action.
  if (step.guard && automat.*step.guard == 0) {
#ifndef NDEBUG
    checkDoesNothing(automat, order_[place], step);
#endif
    if (step.sleeps)
      putToSleep(automat, place, step, now);
    else
      moveOn(place, now, step);
    return true;
  }
  return false;
}

inline void ClipPass::afterChangingAction(Automat& automat, ClipId id, const ClipStep& step, std::int64_t now) {
  Clip& after = clips_[static_cast<std::size_t>(id)];
  if (!after.alive) return;
  if (after.pending != 0) {
    takeJump(after, now);
    runChain(automat, id, 1);
  } else if (after.playing) {
    setDue(after.place, now + step.nextScripted, step.next);
  } else {
    setDue(after.place, kNever, nullptr);
  }
}

// The chain's first action, called with what the pass knows of the step.
inline void ClipPass::callAction(Automat& automat, std::size_t place, const ClipStep& step, std::int64_t now) {
  const ClipId id = visiting_;
  const std::uint64_t moved = placesMoved_;
  visitingChanged_ = false;
  step.action(automat, id);
  // Still at that step as of this pass, as dueOf would find it, unless the action changed its clip.
  if (!visitingChanged_ && placesMoved_ == moved)
    moveOn(place, now, step);
  else
    afterChangingAction(automat, id, step, now);
}

void ClipPass::putToSleep(const Automat& automat, std::size_t place, const ClipStep& step, std::int64_t now) {
  Clip& c = clips_[static_cast<std::size_t>(order_[place])];
  if (!c.listed && !roomForSleepGuard(automat, step.guard)) {
    moveOn(place, now, step);
    return;
  }
  c.step = c.cls->number(&step);
  c.stepPass = now;
  c.asleep = true;
  setDue(place, kNever, nullptr);
  if (c.listed) return;
  c.listed = true;
  asleep_.push_back(order_[place]);
  sleepers_ = &automat;
  collectSleepGuards();
}

bool ClipPass::roomForSleepGuard(const Automat& automat, ClipGuard guard) const {
  for (const int* flag : sleepGuards_)
    if (flag == &kNoGuard || flag == &(automat.*guard)) return true;
  return false;
}

void ClipPass::wakeClips(const Automat& automat, std::int64_t now, std::size_t passed) {
  std::size_t kept = 0;
  for (ClipId id : asleep_) {
    Clip& c = clips_[static_cast<std::size_t>(id)];
    // A jump or a stop woke it already.
    if (c.asleep && automat.*c.cls->sleepGuard == 0) {
      asleep_[kept++] = id;
      continue;
    }
    c.listed = false;
    if (!c.asleep) continue;
    c.asleep = false;
    settle(c, now);
    const ClipStep& at = c.cls->steps[static_cast<std::size_t>(c.step)];
    if (c.place >= passed && at.scripted)
      setDue(c.place, now, &at);
    else
      schedule(c, now);
  }
  asleep_.resize(kept);
  collectSleepGuards();
}

void ClipPass::unlistSleeper(ClipId id) {
  clips_[static_cast<std::size_t>(id)].listed = false;
  asleep_.erase(std::find(asleep_.begin(), asleep_.end(), id));
  collectSleepGuards();
}

void ClipPass::collectSleepGuards() {
  sleepGuards_.fill(&kNoGuard);
  for (ClipId id : asleep_) {
    const int* flag = &(sleepers_->*clips_[static_cast<std::size_t>(id)].cls->sleepGuard);
    // Each listed clip found room when it came.
    auto room = std::find_if(sleepGuards_.begin(), sleepGuards_.end(), [&](const int* g) { return g == flag || g == &kNoGuard; });
    assert(room != sleepGuards_.end());
    *room = flag;
  }
}

void ClipPass::advance(Automat& automat) {
  const std::int64_t now = ++passes_;
  const std::size_t slot = static_cast<std::uint64_t>(now) % kWheel;
  // A clip made in this pass is due at a later pass, so it runs from the next tick on.
  if (anySleepGuardOn()) wakeClips(automat, now, 0);
#ifndef NDEBUG
  checkSleepersDoNothing(automat, now);
#endif
  unvisited_ = 0;
  // Against the wheel's end rather than its count of words, which the pass would work out again after
  // every action: 2 instructions a tick fewer (0.5 %) in the autoplay benchmarks.
  for (std::size_t word = 0; wheel_.data() + word * kWheel != wheel_.data() + wheel_.size(); ++word) {
    std::uint64_t bits = wheel_[word * kWheel + slot];
    while (bits != 0) {
      const std::size_t place = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      bits &= bits - 1;
      if (place < unvisited_ || due_[place].pass != now) continue;
      unvisited_ = place + 1;
      const ClipStep* step = due_[place].step;
      if (step && passOver(automat, place, *step, now)) continue;
      const std::uint64_t moved = placesMoved_;
      visiting_ = order_[place];
      if (step) {
        callAction(automat, place, *step, now);
      } else {
        settle(clips_[static_cast<std::size_t>(visiting_)], now);
        runChain(automat, visiting_, 0);
      }
      bool readAgain = placesMoved_ != moved;
      // An action that turned a sleeper's guard on: the sleepers whose place is still to come may be due.
      if (anySleepGuardOn()) {
        wakeClips(automat, now, unvisited_);
        readAgain = true;
      }
      if (readAgain)
        bits = unvisited_ - word * 64 >= 64 ? 0 : wheel_[word * kWheel + slot] & (~std::uint64_t{0} << (unvisited_ - word * 64));
    }
    // Every place of the word that was due now has been moved on.
    wheel_[word * kWheel + slot] = 0;
  }
  visiting_ = kNoClip;
#ifndef NDEBUG
  checkInvariants(automat, now);
#endif
}

#ifndef NDEBUG
void ClipPass::checkInvariants(const Automat& automat, std::int64_t now) const {
  std::size_t listed = 0;
  for (std::size_t place = 0; place < order_.size(); ++place) {
    const Clip& c = clips_[static_cast<std::size_t>(order_[place])];
    assert(c.alive && c.place == place);
    const Due due = dueOf(c, now);
    assert(due_[place].pass == due.pass && due_[place].step == due.step);
    if (due.pass != kNever) {
      assert(due.pass > now && due.pass - now < static_cast<std::int64_t>(kWheel));
      assert((wheel_[place / 64 * kWheel + static_cast<std::uint64_t>(due.pass) % kWheel] & placeBit(place)) != 0);
    }
    if (c.asleep) {
      assert(c.listed && c.cls->sleepGuard && automat.*c.cls->sleepGuard == 0);
      assert(std::find(sleepGuards_.begin(), sleepGuards_.end(), &(automat.*c.cls->sleepGuard)) != sleepGuards_.end());
    }
    listed += c.listed;
  }
  assert(listed == asleep_.size());
  assert(!anySleepGuardOn());
}

void ClipPass::checkDoesNothing(Automat& automat, ClipId id, const ClipStep& step) {
  // A guard is a promise of the class: while it is off, the action does nothing. Called anyway, it
  // must leave the face, its clip and the clips as they were.
  const std::uint64_t revision = automat.scene.revision(), moved = placesMoved_;
  const std::size_t clips = order_.size();
  const ClipId was = visiting_;
  visiting_ = id;
  visitingChanged_ = false;
  step.action(automat, id);
  assert(!visitingChanged_ && automat.scene.revision() == revision && placesMoved_ == moved && order_.size() == clips &&
         "a clip action whose guard is off changed the machine");
  visiting_ = was;
}

void ClipPass::checkSleepersDoNothing(Automat& automat, std::int64_t now) {
  // The visits a sleeper is spared, made here.
  for (std::size_t i = 0; i < asleep_.size(); ++i) {
    const Clip& c = clips_[static_cast<std::size_t>(asleep_[i])];
    if (!c.asleep) continue;
    const ClipStep& at = c.cls->steps[static_cast<std::size_t>(stepAt(c, now))];
    if (at.scripted) checkDoesNothing(automat, asleep_[i], at);
  }
}
#endif

}  // namespace kwiba
