#pragma once
// The clip pass: the timelines of the scene's clips, and the pass of every tick that moves them on one
// clip step and calls the actions of the steps they enter. Its invariants stand at the top of
// clip_pass.cpp.

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

#include "core/clip_class.hpp"
#include "core/state.hpp"

namespace kwiba {

// A clip as its readers see it.
struct ClipView {
  PicId picture = kNoPicture;
  int step = 0;  // 0: not yet at any clip step
  int length = 1;
  bool playing = true;
};

// The machine whose clips a pass plays: the actions are called with it, and the guards are its flags,
// which never move. None for a scene that no machine plays: its clips are made and dropped, never run.
struct ClipMachine {
  Automat* automat = nullptr;
  const State* flags = nullptr;
};

class ClipPass {
 public:
  // `faceRevision` counts the changes of the face the clips play on, which a guarded action whose
  // guard is off must leave as it was (debug builds check it).
  ClipPass(ClipMachine machine, const std::uint64_t& faceRevision)
      : machine_(machine.automat), flags_(machine.flags), faceRevision_(faceRevision) {}
  ClipPass(const ClipPass&) = delete;
  ClipPass& operator=(const ClipPass&) = delete;

  // For the scene, which makes and drops a clip with its picture. A clip made during a pass is first
  // visited at the next one.
  ClipId make(PicId picture, const ClipClass* cls, int length);
  void drop(ClipId id);

  ClipView clip(ClipId id) const {
    const Clip& c = clipOf(id);
    return {c.picture, stepAt(c, passes_), c.length, c.playing};
  }
  bool valid(ClipId id) const {
    return id >= 0 && static_cast<std::size_t>(id) < clips_.size() && clipOf(id).alive;
  }
  // The clips in the order in which they were made, which is the order of every pass.
  const std::vector<ClipId>& order() const { return order_; }

  // Clip actions jump their own clip all the time: inline, its schedule left to the end of its chain.
  void jump(ClipId id, int clipStep) {
    if (!valid(id)) return;
    Clip& c = clipOf(id);
    settle(c, passes_);
    c.pending = std::clamp(clipStep, 1, c.length);
    c.playing = true;
    c.asleep = false;
    // Jumped by someone else within a tick: it follows the jump at its next pass.
    if (id != visiting_)
      setDue(c.place, passes_ + 1, nullptr);
    else
      visitingChanged_ = true;
  }
  void stop(ClipId id);
  // Whether a pass runs: a clip action of the pass, and only such, is called with its clip visited.
  bool inPass() const { return visiting_ != kNoClip; }
  // Whether a jump of the clip is followed at once, by runPendingJump: outside a pass, unless the clip's
  // own chain runs there already, which follows it as a pass would, or chains that jump each other have
  // run into the bound; such a jump is followed at the next pass.
  bool followsAtOnce(ClipId id) const { return !inPass() && id != chaining_ && chainsOutside_ < kChainBound; }
  // Where followsAtOnce holds: the clip's pending jump followed now, with the actions of the steps it
  // lands on.
  void runPendingJump(ClipId id);
  // The pass of a tick.
  void advance();

  // Grows at every pass and at every jump followed between passes: both move what is drawn.
  std::uint64_t revision() const { return static_cast<std::uint64_t>(passes_) + jumpsBetweenPasses_; }

 private:
  static constexpr std::int64_t kNever = INT64_MAX;
  // No clip jumps in a ring without end; the bound only keeps a faulty clip from hanging the tick.
  static constexpr int kChainBound = 64;
  static constexpr std::size_t kWheel = kClipWheel;

  // A clip's place in the clip order, which is the order of a pass. It is no name for the clip: a drop
  // moves the places after it down one. It is the clip's bit of the wheel.
  struct Place {
    std::size_t at = 0;
    std::size_t word() const { return at / 64; }
    std::uint64_t bit() const { return std::uint64_t{1} << (at % 64); }
    Place next() const { return {at + 1}; }
    auto operator<=>(const Place&) const = default;
  };

  // The timeline.
  struct Clip {
    PicId picture = kNoPicture;
    const ClipClass* cls = nullptr;
    int length = 1;
    // At pass stepPass the clip stood at this step (0: not yet at any clip step), and while it plays it
    // moves on one step a pass from there.
    int step = 0;
    std::int64_t stepPass = 0;
    int pending = 0;  // 0: no pending jump
    bool playing = true;
    bool alive = false;
    bool asleep = false;  // due at no pass until its guard is on
    bool listed = false;  // in asleep_
    Place place;
  };
  Clip& clipOf(ClipId id) { return clips_[static_cast<std::size_t>(id)]; }
  const Clip& clipOf(ClipId id) const { return clips_[static_cast<std::size_t>(id)]; }
  ClipId idAt(Place place) const { return order_[place.at]; }
  Clip& clipAt(Place place) { return clipOf(idAt(place)); }
  static int stepAt(const Clip& c, std::int64_t now) {
    if (!c.playing || c.stepPass == now) return c.step;
    return static_cast<int>((c.step - 1 + (now - c.stepPass)) % c.length) + 1;
  }
  // The timeline restated from the pass `now`, where it stands as before.
  static void settle(Clip& c, std::int64_t now) {
    c.step = stepAt(c, now);
    c.stepPass = now;
  }
  static void takeJump(Clip& c, std::int64_t now) {
    c.step = c.pending;
    c.stepPass = now;
    c.pending = 0;
  }

  // The wheel. By place: the pass at which the clip enters its next step with an action, and that step;
  // no step while the clip waits for a pending jump, and kNever while it is due at no pass.
  struct Due {
    std::int64_t pass;
    const ClipStep* step;
  };
  Due& dueAt(Place place) { return due_[place.at]; }
  std::uint64_t& wheelWord(std::size_t word, std::int64_t pass) {
    return wheel_[word * kWheel + static_cast<std::uint64_t>(pass) % kWheel];
  }
  // What the pass would read at the place of a clip whose timeline stands as of `now`.
  static Due dueOf(const Clip& c, std::int64_t now);
  void schedule(const Clip& c, std::int64_t now) {
    const Due due = dueOf(c, now);
    setDue(c.place, due.pass, due.step);
  }
  void setDue(Place place, std::int64_t pass, const ClipStep* step);
  // A clip that was due at this pass at `step`, on to its next step with an action. Its bit in the
  // pass's slot stays until the pass has read the slot's word, which it then clears.
  void moveOn(Place place, std::int64_t now, const ClipStep& step) {
    assert(step.next && due_[place.at].pass == now);
    wheelWord(place.word(), now + step.nextScripted) |= place.bit();
    dueAt(place) = {now + step.nextScripted, step.next};
  }
  void eraseDue(Place place);

  // The sleepers.
  void putToSleep(Place place, const ClipStep& step, std::int64_t now);
  // The clips asleep on a guard that is on, back on the wheel as if visited at every pass: a clip whose
  // place the pass has not reached (`passed` or later) is due at this pass when it stands at a step
  // with an action.
  void wakeClips(std::int64_t now, Place passed);
  void unlistSleeper(ClipId id);
  void collectSleepGuards();
  // Whether the guard is one of sleepGuards_ or finds room there.
  bool roomForSleepGuard(ClipGuard guard) const;
  bool anySleepGuardOn() const { return (*sleepGuards_[0] | *sleepGuards_[1] | *sleepGuards_[2]) != 0; }

  // The pass.
  // The places due now of one word of the wheel (at `slotWord` of wheel_, its first place `firstPlace`).
  void passWord(std::size_t slotWord, std::size_t firstPlace, std::int64_t now);
  // The visit of a place due now; true when the pass has to read its word again (after a drop or a wake).
  bool visit(Place place, std::int64_t now);
  // A visit that calls no action: the clip due now at `step` does what its action would do without
  // calling it; false when the pass has to call it.
  bool passOver(Place place, const ClipStep& step, std::int64_t now);
  bool jumpsNow(const ClipStep& step) const { return flags_->*step.jumpField == step.jumpWhen; }
  bool ownJumpOntoAPlainStep(Place place, const ClipStep& step, std::int64_t now);
  // What the step does as its clip stands at it: its action, or its jump on a flag.
  void act(ClipId id, const ClipStep& step);
  // The first action of a visit's chain, called with what the pass knows of the step.
  void callAction(Place place, const ClipStep& step, std::int64_t now);
  // The visit's end when its action jumped or stopped its clip, or dropped a clip.
  void afterChangingAction(ClipId id, const ClipStep& step, std::int64_t now);
  // The chain's actions from its current step on, counted from `chain` towards the bound.
  void runChain(ClipId id, int chain);

  // Debug builds: the invariants after a pass, and that an action whose guard is off does nothing.
  void checkInvariants(std::int64_t now) const;
  void checkDoesNothing(ClipId id, const ClipStep& step);
  void checkSleepersDoNothing(std::int64_t now);

  Automat* const machine_;
  const State* const flags_;
  const std::uint64_t& faceRevision_;

  std::vector<Clip> clips_;  // by id
  std::vector<ClipId> free_;
  std::vector<ClipId> order_;  // by place
  std::uint64_t placesMoved_ = 0;  // grows whenever a dropped clip moves the places after it
  std::int64_t passes_ = 0;        // passes run so far, one a tick
  std::uint64_t jumpsBetweenPasses_ = 0;

  std::vector<Due> due_;  // by place
  std::vector<std::uint64_t> wheel_;  // word w of the places (64 a word), slot s at w * kWheel + s

  std::vector<ClipId> asleep_;
  // The guards of the clips in asleep_, each once, as the flags of this machine; the rest point at a
  // flag that stays 0.
  static constexpr std::size_t kSleepGuards = 3;
  static_assert(kSleepGuards == 3, "anySleepGuardOn reads each sleep guard by hand");
  static constexpr int kNoGuard = 0;
  std::array<const int*, kSleepGuards> sleepGuards_{&kNoGuard, &kNoGuard, &kNoGuard};

  // The clip whose chain the pass runs: it is scheduled when its chain ends, not at each jump it makes.
  ClipId visiting_ = kNoClip;
  bool visitingChanged_ = false;  // its action jumped or stopped it
  ClipId chaining_ = kNoClip;  // the clip whose chain runPendingJump runs
  int chainsOutside_ = 0;      // the chains runPendingJump runs, one within the other
  // The first place the pass has not visited; a drop before it moves it down with the places.
  Place unvisited_;
};

}  // namespace kwiba
