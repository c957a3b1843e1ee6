#pragma once
// The clip pass: the timelines of the scene's clips, and the pass of every tick that moves them on one
// clip step and calls the actions of the steps they enter. Its invariants stand at the top of
// clip_pass.cpp.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/clip_class.hpp"

namespace kwiba {

// A clip as its readers see it.
struct ClipView {
  PicId picture = kNoPicture;
  int step = 0;  // 0: not yet at any clip step
  int length = 1;
  bool playing = true;
};

class ClipPass {
 public:
  // For the scene, which makes and drops a clip with its picture. A clip made during a pass is first
  // visited at the next one.
  ClipId make(PicId picture, const ClipClass* cls, int length);
  void drop(ClipId id);

  ClipView clip(ClipId id) const {
    const Clip& c = clips_[static_cast<std::size_t>(id)];
    return {c.picture, stepAt(c, passes_), c.length, c.playing};
  }
  bool valid(ClipId id) const {
    return id >= 0 && static_cast<std::size_t>(id) < clips_.size() && clips_[static_cast<std::size_t>(id)].alive;
  }
  // The clips in the order in which they were made, which is the order of every pass.
  const std::vector<ClipId>& order() const { return order_; }

  // Clip actions jump their own clip all the time: inline, its schedule left to the end of its chain.
  void jump(ClipId id, int clipStep) {
    if (!valid(id)) return;
    Clip& c = clips_[static_cast<std::size_t>(id)];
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
  // Follows a clip's pending jump now, with the actions of the steps it lands on.
  void runPendingJump(Automat& automat, ClipId id);
  // The pass of a tick.
  void advance(Automat& automat);

  // Grows at every pass and at every jump followed between passes: both move what is drawn.
  std::uint64_t revision() const { return static_cast<std::uint64_t>(passes_) + jumpsBetweenPasses_; }

 private:
  static constexpr std::int64_t kNever = INT64_MAX;
  // No clip jumps in a ring without end; the bound only keeps a faulty clip from hanging the tick.
  static constexpr int kChainBound = 64;

  struct Clip {
    PicId picture = kNoPicture;
    const ClipClass* cls = nullptr;
    int length = 1;
    // The timeline: at pass stepPass the clip stood at this step (0: not yet at any clip step), and while
    // it plays it moves on one step a pass from there.
    int step = 0;
    std::int64_t stepPass = 0;
    int pending = 0;  // 0: no pending jump
    bool playing = true;
    bool alive = false;
    bool asleep = false;  // due at no pass until its guard is on
    bool listed = false;  // in asleep_
    std::size_t place = 0;  // its place in the clip order
  };
  // By place in the clip order: the pass at which the clip enters its next step with an action, and
  // that step; no step while the clip waits for a pending jump, and kNever while it is due at no pass.
  struct Due {
    std::int64_t pass;
    const ClipStep* step;
  };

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
  // What the pass would read at the place of a clip whose timeline stands as of `now`.
  static Due dueOf(const Clip& c, std::int64_t now);
  void schedule(const Clip& c, std::int64_t now) {
    const Due due = dueOf(c, now);
    setDue(c.place, due.pass, due.step);
  }
  void setDue(std::size_t place, std::int64_t pass, const ClipStep* step);
  // A clip that was due at this pass at `step`, on to its next step with an action. Its bit in the
  // pass's slot stays until the pass has read the slot's word, which it then clears.
  void moveOn(std::size_t place, std::int64_t now, const ClipStep& step) {
    wheelWord(place, now + step.nextScripted) |= placeBit(place);
    due_[place] = {now + step.nextScripted, step.next};
  }
  void eraseDue(std::size_t place);

  // A visit that calls no action: the clip due now at `step` does what its action would do without
  // calling it; false when the pass has to call it.
  bool passOver(Automat& automat, std::size_t place, const ClipStep& step, std::int64_t now);
  bool ownJumpOntoAPlainStep(std::size_t place, const ClipStep& step, std::int64_t now);
  void callAction(Automat& automat, std::size_t place, const ClipStep& step, std::int64_t now);
  // The visit's end when its action jumped or stopped its clip, or dropped a clip.
  void afterChangingAction(Automat& automat, ClipId id, const ClipStep& step, std::int64_t now);
  // The chain's actions from its current step on, counted from `chain` towards the bound.
  void runChain(Automat& automat, ClipId id, int chain);

  void putToSleep(const Automat& automat, std::size_t place, const ClipStep& step, std::int64_t now);
  // The clips asleep on a guard that is on, back on the wheel as if visited at every pass: a clip whose
  // place the pass has not reached (`passed` or later) is due at this pass when it stands at a step
  // with an action.
  void wakeClips(const Automat& automat, std::int64_t now, std::size_t passed);
  void unlistSleeper(ClipId id);
  void collectSleepGuards();
  // Whether the guard is one of sleepGuards_ or finds room there.
  bool roomForSleepGuard(const Automat& automat, ClipGuard guard) const;
  bool anySleepGuardOn() const { return (*sleepGuards_[0] | *sleepGuards_[1] | *sleepGuards_[2]) != 0; }

  // Debug builds: the invariants after a pass, and that an action whose guard is off does nothing.
  void checkInvariants(const Automat& automat, std::int64_t now) const;
  void checkDoesNothing(Automat& automat, ClipId id, const ClipStep& step);
  void checkSleepersDoNothing(Automat& automat, std::int64_t now);

  std::vector<Clip> clips_;
  std::vector<ClipId> free_;
  std::vector<ClipId> order_;
  std::vector<Due> due_;  // by place
  static constexpr std::size_t kWheel = kClipWheel;
  std::vector<std::uint64_t> wheel_;  // word w of the places (64 a word), slot s at w * kWheel + s
  std::uint64_t& wheelWord(std::size_t place, std::int64_t pass) {
    return wheel_[place / 64 * kWheel + static_cast<std::uint64_t>(pass) % kWheel];
  }
  static std::uint64_t placeBit(std::size_t place) { return std::uint64_t{1} << (place % 64); }
  std::uint64_t placesMoved_ = 0;  // grows whenever a dropped clip moves the places after it
  std::int64_t passes_ = 0;        // passes run so far, one a tick
  std::uint64_t jumpsBetweenPasses_ = 0;
  // The clip whose chain the pass runs: it is scheduled when its chain ends, not at each jump it makes.
  ClipId visiting_ = kNoClip;
  bool visitingChanged_ = false;  // its action jumped or stopped it
  ClipId chaining_ = kNoClip;  // the clip whose chain runPendingJump runs
  int chainsOutside_ = 0;      // the chains runPendingJump runs, one within the other
  // The first place the pass has not visited; a drop before it moves it down with the places.
  std::size_t unvisited_ = 0;
  std::vector<ClipId> asleep_;
  // The guards of the clips in asleep_, each once, as the flags of this machine, which never moves; the
  // rest point at a flag that stays 0.
  static constexpr std::size_t kSleepGuards = 3;
  static_assert(kSleepGuards == 3, "anySleepGuardOn reads each sleep guard by hand");
  static constexpr int kNoGuard = 0;
  std::array<const int*, kSleepGuards> sleepGuards_{&kNoGuard, &kNoGuard, &kNoGuard};
  const State* sleepers_ = nullptr;  // the machine whose flags they are, once a clip fell asleep
};

}  // namespace kwiba
