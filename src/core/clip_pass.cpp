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
// Where a clip stands is held in one form, its timeline (step, stepPass): at pass stepPass it stood at
// `step`, and while it plays it moves on one step a pass from there. Its step at any pass follows
// from the timeline alone (stepAt); nothing else writes it, and reading it changes nothing. Its place
// (Place) is something else: where it comes in the clip order, which a drop moves.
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
//
// The file reads as a tick does: the timelines, the wheel, the sleepers, the pass, then the debug checks.

#include "core/clip_pass.hpp"

#include <bit>
#include <cassert>
#include <utility>

namespace kwiba {

// The timelines.

ClipId ClipPass::make(PicId picture, const ClipClass* cls, int length) {
  assert(length >= 1 && length < kClipWheel && (!cls || cls->length == length));
  ClipId id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    id = static_cast<ClipId>(clips_.size());
    clips_.emplace_back();
  }
  Clip& c = clipOf(id);
  c = Clip{};
  c.picture = picture;
  c.cls = cls;
  c.length = length;
  c.stepPass = passes_;
  c.alive = true;
  c.place = {order_.size()};
  order_.push_back(id);
  due_.push_back({kNever, nullptr});
  if (c.place.word() * kWheel >= wheel_.size()) wheel_.resize(wheel_.size() + kWheel, 0);
  schedule(c, passes_);
  return id;
}

void ClipPass::drop(ClipId id) {
  assert(valid(id));
  Clip& c = clipOf(id);
  if (c.listed) unlistSleeper(id);
  // Its timeline stays readable: an action may still read the clip it just dropped.
  c.alive = false;
  const Place at = c.place;
  order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(at.at));
  eraseDue(at);
  for (Place p = at; p.at < order_.size(); p = p.next()) clipAt(p).place = p;
  if (at < unvisited_) unvisited_ = {unvisited_.at - 1};
  free_.push_back(id);
}

void ClipPass::stop(ClipId id) {
  if (!valid(id)) return;
  Clip& c = clipOf(id);
  settle(c, passes_);
  c.playing = false;
  c.asleep = false;
  schedule(c, passes_);
  if (id == visiting_) visitingChanged_ = true;
}

// The wheel.

ClipPass::Due ClipPass::dueOf(const Clip& c, std::int64_t now) {
  if (c.pending != 0) return {now + 1, nullptr};
  if (!c.playing || c.asleep || !c.cls) return {kNever, nullptr};
  const ClipStep& from = c.cls->steps[static_cast<std::size_t>(stepAt(c, now))];
  if (!from.next) return {kNever, nullptr};
  return {now + from.nextScripted, from.next};
}

void ClipPass::setDue(Place place, std::int64_t pass, const ClipStep* step) {
  assert(pass == kNever || (pass >= passes_ && pass - passes_ < static_cast<std::int64_t>(kWheel)));
  assert(!step || pass != kNever);
  Due& was = dueAt(place);
  was.step = step;
  if (was.pass == pass) return;
  if (was.pass != kNever) wheelWord(place.word(), was.pass) &= ~place.bit();
  if (pass != kNever) wheelWord(place.word(), pass) |= place.bit();
  was.pass = pass;
}

void ClipPass::eraseDue(Place place) {
  setDue(place, kNever, nullptr);
  due_.erase(due_.begin() + static_cast<std::ptrdiff_t>(place.at));
  // The places after it move one down, in every slot.
  const std::size_t first = place.word();
  const std::size_t words = wheel_.size() / kWheel;
  const std::uint64_t below = place.bit() - 1;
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

// The sleepers.

void ClipPass::putToSleep(Place place, const ClipStep& step, std::int64_t now) {
  Clip& c = clipAt(place);
  assert(step.sleeps && step.guard == c.cls->sleepGuard && flags_->*step.guard == 0);
  if (!c.listed && !roomForSleepGuard(step.guard)) {
    moveOn(place, now, step);
    return;
  }
  c.step = c.cls->number(&step);
  c.stepPass = now;
  c.asleep = true;
  setDue(place, kNever, nullptr);
  if (c.listed) return;
  c.listed = true;
  asleep_.push_back(idAt(place));
  collectSleepGuards();
}

bool ClipPass::roomForSleepGuard(ClipGuard guard) const {
  for (const int* flag : sleepGuards_)
    if (flag == &kNoGuard || flag == &(flags_->*guard)) return true;
  return false;
}

void ClipPass::wakeClips(std::int64_t now, Place passed) {
  assert(anySleepGuardOn());
  std::size_t kept = 0;
  for (ClipId id : asleep_) {
    Clip& c = clipOf(id);
    // A jump or a stop woke it already.
    if (c.asleep && flags_->*c.cls->sleepGuard == 0) {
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
  assert(clipOf(id).listed);
  clipOf(id).listed = false;
  asleep_.erase(std::find(asleep_.begin(), asleep_.end(), id));
  collectSleepGuards();
}

void ClipPass::collectSleepGuards() {
  sleepGuards_.fill(&kNoGuard);
  for (ClipId id : asleep_) {
    const int* flag = &(flags_->*clipOf(id).cls->sleepGuard);
    // Each listed clip found room when it came.
    auto room = std::find_if(sleepGuards_.begin(), sleepGuards_.end(), [&](const int* g) { return g == flag || g == &kNoGuard; });
    assert(room != sleepGuards_.end());
    *room = flag;
  }
}

// The pass.

void ClipPass::advance() {
  assert(machine_ && !inPass() && chaining_ == kNoClip);
  const std::int64_t now = ++passes_;
  const std::size_t slot = static_cast<std::uint64_t>(now) % kWheel;
  // A clip made in this pass is due at a later pass, so it runs from the next tick on.
  if (anySleepGuardOn()) wakeClips(now, Place{});
#ifndef NDEBUG
  checkSleepersDoNothing(now);
#endif
  unvisited_ = {};
  // Against the wheel's end rather than its count of words, which the pass would work out again after
  // every action: 4 instructions a tick fewer (0.9 %) in the no-win autoplay benchmark, kept for its
  // limit of 440.
  for (std::size_t word = 0; wheel_.data() + word * kWheel != wheel_.data() + wheel_.size(); ++word)
    passWord(word * kWheel + slot, word * 64, now);
  visiting_ = kNoClip;
#ifndef NDEBUG
  checkInvariants(now);
#endif
}

inline void ClipPass::passWord(std::size_t slotWord, std::size_t firstPlace, std::int64_t now) {
  // An action may grow the wheel: the word is read anew each time.
  std::uint64_t bits = wheel_[slotWord];
  while (bits != 0) {
    const Place place{firstPlace + static_cast<std::size_t>(std::countr_zero(bits))};
    bits &= bits - 1;
    if (place < unvisited_ || dueAt(place).pass != now) continue;
    unvisited_ = place.next();
    if (visit(place, now)) {
      const std::size_t from = unvisited_.at - firstPlace;
      bits = from >= 64 ? 0 : wheel_[slotWord] & (~std::uint64_t{0} << from);
    }
  }
  // Every place of the word that was due now has been moved on.
  wheel_[slotWord] = 0;
}

inline bool ClipPass::visit(Place place, std::int64_t now) {
  const ClipStep* step = dueAt(place).step;
  assert(step ? stepAt(clipAt(place), now) == clipAt(place).cls->number(step) : clipAt(place).pending != 0);
  if (step && passOver(place, *step, now)) return false;
  const std::uint64_t moved = placesMoved_;
  visiting_ = idAt(place);
  if (step && !step->jumpField) {
    callAction(place, *step, now);
  } else {
    // A pending jump, or a jump on a flag onto a step the pass must visit: the chain follows it.
    settle(clipOf(visiting_), now);
    runChain(visiting_, 0);
  }
  bool readAgain = placesMoved_ != moved;
  // An action that turned a sleeper's guard on: the sleepers whose place is still to come may be due.
  if (anySleepGuardOn()) {
    wakeClips(now, unvisited_);
    readAgain = true;
  }
  return readAgain;
}

inline bool ClipPass::passOver(Place place, const ClipStep& step, std::int64_t now) {
  if (step.jumpField) {
    if (!jumpsNow(step)) {
      moveOn(place, now, step);
      return true;
    }
    return ownJumpOntoAPlainStep(place, step, now);
  }
  // A step whose guard is off does nothing: on to the clip's next step with an action.
  if (step.guard && flags_->*step.guard == 0) {
#ifndef NDEBUG
    checkDoesNothing(idAt(place), step);
#endif
    if (step.sleeps)
      putToSleep(place, step, now);
    else
      moveOn(place, now, step);
    return true;
  }
  return false;
}

// The jump as the chain would follow it; false, with nothing done, when it lands on a step that the
// pass must visit.
inline bool ClipPass::ownJumpOntoAPlainStep(Place place, const ClipStep& step, std::int64_t now) {
  assert(step.jumpField && jumpsNow(step));
  Clip& c = clipAt(place);
  const ClipStep& to = c.cls->steps[static_cast<std::size_t>(step.jumpTo)];
  if (to.scripted || !to.next) return false;
  c.step = step.jumpTo;
  c.stepPass = now;
  moveOn(place, now, to);
  return true;
}

inline void ClipPass::act(ClipId id, const ClipStep& step) {
  if (!step.jumpField)
    step.action(*machine_, id);
  else if (jumpsNow(step))
    jump(id, step.jumpTo);
}

inline void ClipPass::callAction(Place place, const ClipStep& step, std::int64_t now) {
  const ClipId id = visiting_;
  // A jump on a flag never comes here: the visit follows it itself, or the chain with act.
  assert(id == idAt(place) && !step.jumpField && (!step.guard || flags_->*step.guard != 0));
  const std::uint64_t moved = placesMoved_;
  visitingChanged_ = false;
  step.action(*machine_, id);
  // Still at that step as of this pass, as dueOf would find it, unless the action changed its clip.
  if (!visitingChanged_ && placesMoved_ == moved)
    moveOn(place, now, step);
  else
    afterChangingAction(id, step, now);
}

inline void ClipPass::afterChangingAction(ClipId id, const ClipStep& step, std::int64_t now) {
  assert(id == visiting_);
  Clip& after = clipOf(id);
  if (!after.alive) return;
  if (after.pending != 0) {
    takeJump(after, now);
    runChain(id, 1);
  } else if (after.playing) {
    setDue(after.place, now + step.nextScripted, step.next);
  } else {
    setDue(after.place, kNever, nullptr);
  }
}

inline void ClipPass::runChain(ClipId id, int chain) {
  assert(clipOf(id).alive && (id == visiting_ || id == chaining_));
  for (; chain < kChainBound; ++chain) {
    Clip* c = &clipOf(id);
    if (c->cls) {
      const ClipStep& step = c->cls->steps[static_cast<std::size_t>(c->step)];
      if (step.scripted && (!step.guard || flags_->*step.guard != 0)) {
        act(id, step);
        // The action may have made clips (the table moves) or dropped this one.
        c = &clipOf(id);
        if (!c->alive) return;
      }
    }
    if (c->pending == 0) break;
    takeJump(*c, passes_);
  }
  Clip& c = clipOf(id);
  c.pending = 0;
  schedule(c, passes_);
}

void ClipPass::runPendingJump(ClipId id) {
  assert(machine_ && followsAtOnce(id));
  if (!valid(id)) return;
  Clip& c = clipOf(id);
  if (c.pending == 0) return;
  takeJump(c, passes_);
  ++jumpsBetweenPasses_;
  // A clip's own jumps go on in its chain; those of others run a chain within this one, up to the bound.
  const ClipId outer = std::exchange(chaining_, id);
  ++chainsOutside_;
  runChain(id, 0);
  --chainsOutside_;
  chaining_ = outer;
}

// The debug checks.

#ifndef NDEBUG
void ClipPass::checkInvariants(std::int64_t now) const {
  std::size_t listed = 0;
  for (Place place; place.at < order_.size(); place = place.next()) {
    const Clip& c = clipOf(idAt(place));
    assert(c.alive && c.place == place);
    const Due due = dueOf(c, now);
    assert(due_[place.at].pass == due.pass && due_[place.at].step == due.step);
    if (due.pass != kNever) {
      assert(due.pass > now && due.pass - now < static_cast<std::int64_t>(kWheel));
      assert((wheel_[place.word() * kWheel + static_cast<std::uint64_t>(due.pass) % kWheel] & place.bit()) != 0);
    }
    if (c.asleep) {
      assert(c.listed && c.cls->sleepGuard && flags_->*c.cls->sleepGuard == 0);
      assert(std::find(sleepGuards_.begin(), sleepGuards_.end(), &(flags_->*c.cls->sleepGuard)) != sleepGuards_.end());
    }
    listed += c.listed;
  }
  assert(listed == asleep_.size());
  assert(!anySleepGuardOn());
}

void ClipPass::checkDoesNothing(ClipId id, const ClipStep& step) {
  // A guard is a promise of the class: while it is off, the action does nothing. Called anyway, it
  // must leave the face, its clip and the clips as they were.
  const std::uint64_t revision = faceRevision_ + this->revision(), moved = placesMoved_;
  const std::size_t clips = order_.size();
  const ClipId was = std::exchange(visiting_, id);
  visitingChanged_ = false;
  // A jump on a flag never comes here: the visit follows it itself, or the chain with act.
  step.action(*machine_, id);
  assert(!visitingChanged_ && faceRevision_ + this->revision() == revision && placesMoved_ == moved &&
         order_.size() == clips && "a clip action whose guard is off changed the machine");
  visiting_ = was;
}

void ClipPass::checkSleepersDoNothing(std::int64_t now) {
  // The visits a sleeper is spared, made here.
  for (std::size_t i = 0; i < asleep_.size(); ++i) {
    const Clip& c = clipOf(asleep_[i]);
    if (!c.asleep) continue;
    const ClipStep& at = c.cls->steps[static_cast<std::size_t>(stepAt(c, now))];
    if (at.scripted) checkDoesNothing(asleep_[i], at);
  }
}
#endif

}  // namespace kwiba
