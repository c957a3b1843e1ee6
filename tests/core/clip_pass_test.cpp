// The clip pass against a plain pass that visits every playing clip at every tick, moves it on one
// step and calls its action: random clip programs (guards, jumps on flags, drops, wakes, sleeps) run
// through both, and every action must see the same clips at the same steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assets/clip_lengths.hpp"
#include "core/automat.hpp"
#include "platform/headless/headless_services.hpp"

namespace kwiba {
namespace {

// Three lengths: shorter than, as long as and longer than a turn of the common blink.
constexpr std::array<std::string_view, 3> kClasses = {"bg_links", "button_strt", "logo_blinken_25"};
// The flags that guards and jumps read: three sleep guards find room, the fourth none.
constexpr std::array<int State::*, 4> kFlags = {&State::logo_lauflicht, &State::kwiba_risk_lauflicht,
                                                &State::sonderspiele_blinken, &State::start_blinken};
// How many clips a plan makes before its first tick, and how many it lets live at once: a few, or so many
// that their places fill the wheel's first word (64 places) and go on into the second.
struct Crowd {
  int first;
  std::size_t most;
};
constexpr Crowd kFew = {5, 10};
constexpr Crowd kMany = {90, 100};

enum class Does { nothing, setFlag, jumpSelf, stopSelf, jumpOther, stopOther, drop, make };

// A clip step's action: while its guard (a flag, or none) is on, it notes what it sees and does one thing.
// `other` picks a clip among the living ones counted on from its own (0: its own).
struct StepPlan {
  int guard = -1;
  Does does = Does::nothing;
  int flag = 0, value = 0, to = 1, other = 0, cls = 0;
};
// A clip step that jumps its own clip to `to` while the flag holds `when`.
struct JumpWhen {
  int flag, when, to;
};
struct ClassPlan {
  std::map<int, StepPlan> actions;
  std::map<int, JumpWhen> jumps;
};
// What happens between two ticks, as a handler or a phase would do it.
struct Outside {
  Does does;
  int flag = 0, value = 0, to = 1, clip = 0, cls = 0;
};
struct Plan {
  std::size_t mostClips = 0;
  std::array<ClassPlan, kClasses.size()> classes;
  std::vector<std::vector<Outside>> beforeTick;
};

int lengthOf(int cls) { return assets::clipLength(kClasses[static_cast<std::size_t>(cls)]); }

Plan randomPlan(std::uint32_t seed, int ticks, Crowd crowd) {
  std::mt19937 rng(seed);
  auto roll = [&](int below) { return static_cast<int>(rng() % static_cast<std::uint32_t>(below)); };
  auto does = [&] {
    static constexpr std::array<Does, 20> kMix = {
        Does::nothing, Does::nothing,   Does::nothing,  Does::nothing,   Does::setFlag,   Does::setFlag, Does::setFlag,
        Does::setFlag, Does::jumpSelf,  Does::jumpSelf, Does::jumpSelf,  Does::stopSelf,  Does::jumpOther,
        Does::jumpOther, Does::stopOther, Does::drop,   Does::drop,      Does::make,      Does::make,    Does::make};
    return kMix[static_cast<std::size_t>(roll(kMix.size()))];
  };
  Plan plan;
  plan.mostClips = crowd.most;
  for (int c = 0; c < static_cast<int>(kClasses.size()); ++c) {
    ClassPlan& cls = plan.classes[static_cast<std::size_t>(c)];
    const int length = lengthOf(c);
    // A class whose actions all have one guard sleeps while it is off.
    const bool oneGuard = roll(3) == 0;
    const int guard = roll(kFlags.size());
    for (int step = 1; step <= length; ++step) {
      if (roll(length) >= 3) continue;
      if (!oneGuard && roll(5) == 0) {
        cls.jumps[step] = {roll(kFlags.size()), roll(2), 1 + roll(length)};
        continue;
      }
      StepPlan& s = cls.actions[step];
      s.guard = oneGuard ? guard : roll(2) == 0 ? -1 : roll(kFlags.size());
      s.does = does();
      s.flag = roll(kFlags.size());
      s.value = roll(2);
      s.to = 1 + roll(length + 1);  // a step past the end lands on the last
      s.other = roll(4);
      s.cls = roll(kClasses.size());
    }
  }
  plan.beforeTick.resize(static_cast<std::size_t>(ticks));
  for (int i = 0; i < crowd.first; ++i) plan.beforeTick[0].push_back({Does::make, 0, 0, 1, 0, roll(kClasses.size())});
  for (auto& events : plan.beforeTick) {
    if (roll(3) != 0) continue;
    static constexpr std::array<Does, 10> kMix = {Does::setFlag, Does::setFlag, Does::setFlag, Does::setFlag, Does::setFlag,
                                                  Does::jumpOther, Does::jumpOther, Does::stopOther, Does::drop, Does::make};
    events.push_back({kMix[static_cast<std::size_t>(roll(kMix.size()))], roll(kFlags.size()), roll(2), 1 + roll(36), roll(8),
                      roll(kClasses.size())});
  }
  return plan;
}

// The clips as an action sees them and what it may do with them, on either pass. Clips are named by the
// order in which they were made, which is also the order of a pass.
class Clips {
 public:
  explicit Clips(std::size_t mostClips) : mostClips_(mostClips) {}
  virtual ~Clips() = default;
  virtual int step(int clip) const = 0;
  virtual bool playing(int clip) const = 0;
  virtual int& flag(int index) = 0;
  virtual void jump(int clip, int to) = 0;
  virtual void stop(int clip) = 0;
  virtual void drop(int clip) = 0;
  virtual void make(int cls) = 0;

  std::vector<std::string> seen;
  std::vector<int> living;  // in the order they were made
  std::size_t mostLiving = 0;
  int tick = 0;

  std::string look() const {
    std::ostringstream out;
    for (int c : living) out << ' ' << c << ':' << step(c) << (playing(c) ? "" : "s");
    return out.str();
  }
  int pick(int from, int count) const {
    if (living.empty()) return -1;
    const auto at = std::find(living.begin(), living.end(), from) - living.begin();
    return living[static_cast<std::size_t>((at + count) % static_cast<std::ptrdiff_t>(living.size()))];
  }
  void act(int clip, int clipStep, const StepPlan& s) {
    if (s.guard >= 0 && flag(s.guard) == 0) return;
    seen.push_back("tick " + std::to_string(tick) + ": clip " + std::to_string(clip) + " at " + std::to_string(clipStep) +
                   " sees" + look());
    const int other = pick(clip, s.other);
    switch (s.does) {
      case Does::nothing: break;
      case Does::setFlag: flag(s.flag) = s.value; break;
      case Does::jumpSelf: jump(clip, s.to); break;
      case Does::stopSelf: stop(clip); break;
      case Does::jumpOther: jump(other, s.to); break;
      case Does::stopOther: stop(other); break;
      case Does::drop: drop(other); break;
      case Does::make: makeIfRoom(s.cls); break;
    }
  }
  void between(const Outside& e) {
    const int clip = living.empty() ? -1 : living[static_cast<std::size_t>(e.clip) % living.size()];
    switch (e.does) {
      case Does::setFlag: flag(e.flag) = e.value; break;
      case Does::jumpOther:
        if (clip >= 0) jump(clip, e.to);
        break;
      case Does::stopOther:
        if (clip >= 0) stop(clip);
        break;
      case Does::drop:
        if (clip >= 0) drop(clip);
        break;
      case Does::make: makeIfRoom(e.cls); break;
      default: break;
    }
  }
  void forget(int clip) { living.erase(std::find(living.begin(), living.end(), clip)); }

 private:
  void makeIfRoom(int cls) {
    if (living.size() >= mostClips_) return;
    make(cls);
    mostLiving = std::max(mostLiving, living.size());
  }
  std::size_t mostClips_;
};

// The machine's own clip pass, with the plan installed as clip actions of a program without phases.
class MachineClips final : public Clips {
 public:
  explicit MachineClips(const Plan& plan) : Clips(plan.mostClips) {
    for (int c = 0; c < static_cast<int>(kClasses.size()); ++c) {
      const ClassPlan& cls = plan.classes[static_cast<std::size_t>(c)];
      for (const auto& [clipStep, plan] : cls.actions)
        program_.clip(kClasses[static_cast<std::size_t>(c)], clipStep, [this, step = clipStep, s = plan](Automat&, ClipId id) {
          // The artwork's own clips of these classes play along, doing nothing.
          if (auto it = named_.find(id); it != named_.end()) act(it->second, step, s);
        }, plan.guard >= 0 ? kFlags[static_cast<std::size_t>(plan.guard)] : nullptr);
      for (const auto& [step, j] : cls.jumps)
        program_.clipJumpWhen(kClasses[static_cast<std::size_t>(c)], step, kFlags[static_cast<std::size_t>(j.flag)], j.when, j.to);
    }
    automat_ = std::make_unique<Automat>(program_, services_.services());
  }
  void tickOnce() { automat_->tick(); }

  int step(int clip) const override { return automat_->scene.clips().clip(ids_[static_cast<std::size_t>(clip)]).step; }
  bool playing(int clip) const override { return automat_->scene.clips().clip(ids_[static_cast<std::size_t>(clip)]).playing; }
  int& flag(int index) override { return (*automat_).*kFlags[static_cast<std::size_t>(index)]; }
  void jump(int clip, int to) override { automat_->clipJump(ids_[static_cast<std::size_t>(clip)], to); }
  void stop(int clip) override { automat_->clipStop(ids_[static_cast<std::size_t>(clip)]); }
  void drop(int clip) override {
    const ClipId id = ids_[static_cast<std::size_t>(clip)];
    named_.erase(id);
    forget(clip);
    automat_->scene.drop(automat_->scene.clips().clip(id).picture);
  }
  void make(int cls) override {
    const PicId pic = automat_->scene.make(kClasses[static_cast<std::size_t>(cls)]);
    const ClipId id = automat_->scene.picture(pic).clip;
    named_[id] = static_cast<int>(ids_.size());
    living.push_back(static_cast<int>(ids_.size()));
    ids_.push_back(id);
  }

 private:
  Program program_;
  headless::Services services_;
  std::unique_ptr<Automat> automat_;
  std::vector<ClipId> ids_;                // by name
  std::unordered_map<ClipId, int> named_;  // the living ones
};

// The plain pass: every playing clip moves on at the start of the pass, then each clip in turn runs its
// chain. A clip that another clip jumps or stops within a pass is not visited for the rest of that
// pass: it follows a jump at its next one. A clip made within a pass is first visited at the next.
// Between passes a jump is followed at once, in a chain within the chain that made it, up to 64 of
// them; a clip's own jump goes on in its own chain.
class PlainClips final : public Clips {
 public:
  explicit PlainClips(const Plan& plan) : Clips(plan.mostClips), plan_(plan) {}

  void tickOnce() {
    ++passes_;
    inPass_ = true;
    for (Clip& c : clips_)
      if (c.alive && c.playing) c.step = c.step % c.length + 1;
    for (int i = 0; i < static_cast<int>(clips_.size()); ++i) {
      const Clip& c = clips_[static_cast<std::size_t>(i)];
      if (!c.alive || c.madeInPass == passes_ || c.putOffInPass == passes_ || (!c.playing && c.pending == 0)) continue;
      visiting_ = i;
      chain(i);
    }
    visiting_ = -1;
    inPass_ = false;
  }

  int step(int clip) const override { return clips_[static_cast<std::size_t>(clip)].step; }
  bool playing(int clip) const override { return clips_[static_cast<std::size_t>(clip)].playing; }
  int& flag(int index) override { return flags_[static_cast<std::size_t>(index)]; }
  void jump(int clip, int to) override {
    Clip& c = clips_[static_cast<std::size_t>(clip)];
    if (!c.alive) return;
    c.pending = std::clamp(to, 1, c.length);
    c.playing = true;
    if (inPass_) {
      if (clip != visiting_) c.putOffInPass = passes_;
      return;
    }
    if (clip == chaining_ || chainsWithin_ == 64) return;
    const int outer = std::exchange(chaining_, clip);
    ++chainsWithin_;
    take(clip);
    chain(clip);
    --chainsWithin_;
    chaining_ = outer;
  }
  void stop(int clip) override {
    Clip& c = clips_[static_cast<std::size_t>(clip)];
    c.playing = false;
    if (inPass_ && clip != visiting_) c.putOffInPass = passes_;
  }
  void drop(int clip) override {
    clips_[static_cast<std::size_t>(clip)].alive = false;
    forget(clip);
  }
  void make(int cls) override {
    Clip c;
    c.cls = cls;
    c.length = lengthOf(cls);
    c.madeInPass = inPass_ ? passes_ : -1;
    living.push_back(static_cast<int>(clips_.size()));
    clips_.push_back(c);
  }

 private:
  struct Clip {
    int cls = 0, length = 1, step = 0, pending = 0;
    bool playing = true, alive = true;
    std::int64_t madeInPass = -1, putOffInPass = -1;
  };
  void take(int clip) {
    Clip& c = clips_[static_cast<std::size_t>(clip)];
    c.step = c.pending;
    c.pending = 0;
  }
  void runStep(int clip) {
    const Clip c = clips_[static_cast<std::size_t>(clip)];
    const ClassPlan& cls = plan_.classes[static_cast<std::size_t>(c.cls)];
    if (auto a = cls.actions.find(c.step); a != cls.actions.end()) act(clip, c.step, a->second);
    if (auto j = cls.jumps.find(c.step); j != cls.jumps.end() && flag(j->second.flag) == j->second.when) jump(clip, j->second.to);
  }
  void chain(int clip) {
    for (int n = 0; n < 64; ++n) {
      runStep(clip);
      if (!clips_[static_cast<std::size_t>(clip)].alive) return;
      if (clips_[static_cast<std::size_t>(clip)].pending == 0) break;
      take(clip);
    }
    clips_[static_cast<std::size_t>(clip)].pending = 0;
  }

  const Plan& plan_;
  std::vector<Clip> clips_;  // by name
  std::array<int, kFlags.size()> flags_{};
  std::int64_t passes_ = 0;
  bool inPass_ = false;
  int visiting_ = -1, chaining_ = -1, chainsWithin_ = 0;
};

template <class Pass>
std::vector<std::string> run(Pass& pass, const Plan& plan) {
  for (std::size_t t = 0; t < plan.beforeTick.size(); ++t) {
    pass.tick = static_cast<int>(t) + 1;
    for (const Outside& e : plan.beforeTick[t]) pass.between(e);
    pass.tickOnce();
    pass.seen.push_back("after tick " + std::to_string(pass.tick) + ":" + pass.look());
  }
  return pass.seen;
}

// Plays the plans of `seeds` seeds through both passes and fails at the first that they play differently,
// with the lines where they part. Returns how many clips lived at once at the most.
std::size_t compareOn(Crowd crowd, std::uint32_t seeds) {
  constexpr int kTicks = 240;
  std::size_t mostLiving = 0;
  for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
    const Plan plan = randomPlan(seed, kTicks, crowd);
    MachineClips machine(plan);
    PlainClips plain(plan);
    const std::vector<std::string> fast = run(machine, plan), slow = run(plain, plan);
    mostLiving = std::max(mostLiving, machine.mostLiving);
    const auto [differs, _] = std::mismatch(fast.begin(), fast.end(), slow.begin(), slow.end());
    if (differs == fast.end() && fast.size() == slow.size()) continue;
    const auto at = differs - fast.begin();
    ADD_FAILURE() << "seed " << seed << ", line " << at << ":\n  pass:  "
                  << (differs != fast.end() ? *differs : std::string("(nothing)")) << "\n  plain: "
                  << (static_cast<std::size_t>(at) < slow.size() ? slow[static_cast<std::size_t>(at)] : std::string("(nothing)"))
                  << (at > 0 ? "\n  before: " + fast[static_cast<std::size_t>(at - 1)] : std::string());
    break;
  }
  return mostLiving;
}

TEST(ClipPass, EveryActionSeesWhatAPlainPassOverEveryClipShowsIt) { compareOn(kFew, 400); }

TEST(ClipPass, SoDoesEveryActionOfClipsWhosePlacesReachTheWheelsSecondWord) {
  EXPECT_GT(compareOn(kMany, 12), 64u);
}

#ifndef NDEBUG
TEST(ClipPassDeathTest, AGuardedActionThatActsWhileItsGuardIsOffStopsADebugBuild) {
  Program program;
  program.clip("button_strt", 2, [](Automat& a, ClipId self) { a.clipJump(self, 5); }, &State::logo_lauflicht);
  headless::Services services;
  Automat a(program, services.services());
  EXPECT_DEATH(
      for (int i = 0; i < assets::clipLength("button_strt"); ++i) a.tick(), "guard is off");
}
#endif

}  // namespace
}  // namespace kwiba
