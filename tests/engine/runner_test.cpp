// The runner's rules: advance, jump chains, holds, halts, clips and timers.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "assets/clip_lengths.hpp"
#include "engine/automat.hpp"
#include "engine/tick_driver.hpp"
#include "platform/headless/headless_services.hpp"

namespace kwiba {
namespace {

// Drives an Automat with small made-up programs and checks the order in which steps, jumps, clips
// and timers act. Tests install their actions before they build the Automat on the program and the
// bench services, then call tick(), or runTick() with the clock where timers matter. A tick enters
// the next step, follows its jumps and then moves the clips on. Step actions leave their trace in
// ran, and ClipTest adds seen for clip actions. Several clip tests keep a model of the expected
// step beside the machine.
class RunnerTest : public ::testing::Test {
 protected:
  std::vector<int> ran;
  Program program;
  headless::Services bench;

  // The action notes its step before it asks for its jumps, in the given order, so a list of two
  // puts two requests into one action.
  void record(int step, std::vector<int> jumps = {}) {
    program.at(step, "test", [this, step, jumps](Automat& a) {
      ran.push_back(step);
      for (int j : jumps) a.jump(j);
    });
  }
  // Returns a copy of the steps entered in this one tick, so a later tick cannot change a result
  // already taken.
  std::vector<int> tickEntered(Automat& a) {
    a.tick();
    return a.enteredSteps();
  }
};

TEST_F(RunnerTest, FirstTickEntersStepOneAndStepsWithoutActionHold) {
  record(1);
  Automat a(program, bench.services());
  EXPECT_EQ(a.currentStep(), 0);
  EXPECT_EQ(tickEntered(a), std::vector<int>{1});
  EXPECT_EQ(tickEntered(a), std::vector<int>{2});
  // Step 2 was entered but has no action, so it is missing here although it counts as an entered
  // step.
  EXPECT_EQ(ran, std::vector<int>{1});
}

TEST_F(RunnerTest, JumpChainRunsWithinOneTickAndTheNextTickEntersTargetPlusOne) {
  record(1, {2142});
  record(2142, {99});
  record(99, {195});
  record(195);
  record(196);
  Automat a(program, bench.services());
  // Each action in the chain asks for the next target; 195 asks for none, which ends the tick
  // there.
  EXPECT_EQ(tickEntered(a), (std::vector<int>{1, 2142, 99, 195}));
  EXPECT_EQ(a.currentStep(), 195);
  EXPECT_EQ(tickEntered(a), std::vector<int>{196});
}

TEST_F(RunnerTest, LastJumpOfAnActionWinsAndTheEarlierTargetIsNeverEntered) {
  record(1, {1280, 1295});
  record(1280);
  record(1295);
  Automat a(program, bench.services());
  EXPECT_EQ(tickEntered(a), (std::vector<int>{1, 1295}));
  EXPECT_EQ(ran, (std::vector<int>{1, 1295}));
  // Step 1296 has no action and is entered all the same: the count goes on from the last target,
  // 1295.
  EXPECT_EQ(tickEntered(a), std::vector<int>{1296});
}

TEST_F(RunnerTest, TheRestOfAnActionRunsBeforeItsJumpTarget) {
  std::vector<std::string> order;
  program.at(1, "test", [&](Automat& a) {
    // jump() only notes the target and returns. The action finishes first, so "save" comes before
    // "payout".
    a.jump(151);
    order.push_back("save");
  });
  program.at(151, "test", [&](Automat&) { order.push_back("payout"); });
  Automat a(program, bench.services());
  a.tick();
  EXPECT_EQ(order, (std::vector<std::string>{"save", "payout"}));
}

TEST_F(RunnerTest, JumpToAStepWithoutActionRunsNothingMoreThatTick) {
  record(1, {36});
  record(37);
  Automat a(program, bench.services());
  EXPECT_EQ(tickEntered(a), (std::vector<int>{1, 36}));
  EXPECT_EQ(ran, std::vector<int>{1});
  // Step 37 has an action, yet it waits for this tick: landing on 36 does not run on into the next
  // step.
  EXPECT_EQ(tickEntered(a), std::vector<int>{37});
}

TEST_F(RunnerTest, LoopFromMBackToNLastsMMinusNTicksAPass) {
  int passes = 0;
  program.at(30, "test", [&](Automat&) { ++passes; });
  program.at(34, "test", [](Automat& a) { a.jump(30); });
  Automat a(program, bench.services());
  for (int i = 0; i < 29; ++i) a.tick();
  EXPECT_EQ(passes, 0);
  a.tick();  // enters 30
  EXPECT_EQ(passes, 1);
  // After 30 the ticks enter 31, 32, 33 and then 34, which jumps to 30 in the same tick. A pass
  // takes 4 ticks, so 40 ticks add 10 passes to the first.
  for (int i = 0; i < 4 * 10; ++i) a.tick();
  EXPECT_EQ(passes, 11);
}

TEST_F(RunnerTest, CountdownLoopOfTwoSteps) {
  // 23 counts, 24 jumps back to 23 while the count is above 0: one pass a tick.
  int count = 12;
  std::vector<int> counts;
  program.at(23, "test", [&](Automat&) { counts.push_back(--count); });
  program.at(24, "test", [&](Automat& a) {
    if (count > 0) a.jump(23);
  });
  Automat a(program, bench.services());
  // Tick 23 is the first to enter step 23, which takes the count from 12 to 11.
  for (int i = 0; i < 23; ++i) a.tick();
  EXPECT_EQ(count, 11);
  // Each tick enters 24 and runs 23 again, until a tick finds the count at 0 and rests at 24.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(tickEntered(a), (std::vector<int>{24, 23}));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(tickEntered(a), std::vector<int>{24});
  EXPECT_EQ(tickEntered(a), std::vector<int>{25});
}

TEST_F(RunnerTest, HaltKeepsTheStepAndClipsPlayOn) {
  program.at(15, "test", [](Automat& a) {
    a.halt();
    // The halt wins over this jump: step 9 is not taken and the machine rests at 15.
    a.jump(9);
  });
  Automat a(program, bench.services());
  PicId clip = a.scene.make("bg_links");
  a.scene.add(clip);
  for (int i = 0; i < 40; ++i) a.tick();
  EXPECT_TRUE(a.halted());
  EXPECT_EQ(a.currentStep(), 15);
  EXPECT_GT(a.scene.clips().clip(a.scene.picture(clip).clip).step, 0);
}

TEST_F(RunnerTest, RunningPastTheLastStepStopsWithAMessage) {
  program.at(1, "test", [](Automat& a) { a.jump(kLastStep); });
  program.at(kLastStep, "test", [](Automat&) {});
  Automat a(program, bench.services());
  a.tick();
  // Landing on the last step is allowed. The fault comes with the next tick, which finds no step
  // after it.
  EXPECT_TRUE(a.fault().empty());
  a.tick();
  EXPECT_TRUE(a.halted());
  EXPECT_NE(a.fault().find("2224"), std::string::npos);

  // A jump into a phase that is not installed stops there, and the message names the step.
  Program sparse;
  sparse.at(1, "test", [](Automat& m) { m.jump(2200); });
  Automat b(sparse, bench.services());
  // The limit of 30 ticks ends the loop even if no fault is ever reported.
  for (int i = 0; i < 30 && b.fault().empty(); ++i) b.tick();
  EXPECT_NE(b.fault().find("jump to step 2200, which has no action"), std::string::npos) << b.fault();
  // The failed move past the end leaves the current step where it was.
  EXPECT_EQ(a.currentStep(), kLastStep);
}

TEST_F(RunnerTest, TimersRunBetweenTicksByTheClock) {
  int calls = 0;
  program.at(6, "test", [&](Automat& a) { a.startTimer(120, [&](Automat&) { ++calls; }); });
  Automat a(program, bench.services());
  std::vector<std::uint64_t> at;
  for (int i = 0; i < 20; ++i) {
    int before = calls;
    // A tick is 40 ms, so tick 6 runs at 200 ms and the timer is first due at 320 ms. The clock
    // gets there after tick 8 and before tick 9, hence the 8 at the head of the list.
    runTick(a, bench.clock);
    if (calls != before) at.push_back(a.ticks());
  }
  // Started during tick 6: every third tick from then on.
  EXPECT_EQ(at, (std::vector<std::uint64_t>{8, 11, 14, 17, 20}));
}

TEST_F(RunnerTest, ATimerStartedByATimerRunsFromItsOwnPeriodOn) {
  std::vector<std::pair<char, std::uint64_t>> calls;
  program.at(1, "test", [&](Automat& a) {
    a.startTimer(120, [&](Automat& m) {
      calls.emplace_back('a', m.ticks());
      // The entry above is already in the list, so the size is 1 on the first call only. Without
      // this check each later call of the outer timer could start another inner one.
      if (calls.size() == 1) m.startTimer(40, [&](Automat& n) { calls.emplace_back('b', n.ticks()); });
    });
  });
  Automat a(program, bench.services());
  for (int i = 0; i < 8; ++i) runTick(a, bench.clock);
  // The outer timer is due at 120 and 240 ms, the inner one every 40 ms from 160 on. Both are due
  // at 240, after tick 6, and the one started first is called first.
  EXPECT_EQ(calls, (std::vector<std::pair<char, std::uint64_t>>{
                       {'a', 3}, {'b', 4}, {'b', 5}, {'a', 6}, {'b', 6}, {'b', 7}, {'b', 8}}));
}

// Clip timelines: a class "button_strt" with scripted actions, as long as its artwork says.
class ClipTest : public RunnerTest {
 protected:
  std::vector<int> seen;
  // A jumpTo of 0 means no jump. The step is noted before the jump or stop, so seen keeps the
  // order in which the actions ran.
  void trace(int step, int jumpTo = 0, bool stop = false) {
    program.clip("button_strt", step, [this, step, jumpTo, stop](Automat& a, ClipId self) {
      seen.push_back(step);
      if (jumpTo) a.clipJump(self, jumpTo);
      if (stop) a.clipStop(self);
    });
  }
  int restingStep(Automat& a, PicId pic) { return a.scene.clips().clip(a.scene.picture(pic).clip).step; }
};

TEST_F(ClipTest, ClipJumpTakesEffectWithinTheTickAndTheJumpedOverStepsAreNeverShown) {
  const int length = assets::clipLength("button_strt");
  ASSERT_GE(length, 6);
  // The step jumped to with its own action, and without one (the chain ends there).
  for (bool targetActs : {true, false}) {
    seen.clear();
    Program own;
    // Swapping in an empty program removes the actions of the round before; trace() then installs
    // into the fresh one.
    std::swap(program, own);
    trace(1, 4);
    if (targetActs) trace(4);
    Automat a(program, bench.services());
    PicId pic = a.scene.find("btn_st");
    std::vector<int> resting;
    for (int i = 0; i < 2 * length; ++i) {
      a.tick();
      resting.push_back(restingStep(a, pic));
    }
    std::vector<int> expected;
    // A pass shows steps 4 to the last, which is length - 3 ticks. Were the length 12, three
    // passes would give 27 entries, cut below to the 24 ticks run.
    for (int pass = 0; pass < 3; ++pass)
      for (int step = 4; step <= length; ++step) expected.push_back(step);
    expected.resize(resting.size());
    EXPECT_EQ(resting, expected) << targetActs;
    // The action of step 1 runs in every pass although no tick comes to rest on step 1.
    EXPECT_EQ(seen, (targetActs ? std::vector<int>{1, 4, 1, 4, 1, 4} : std::vector<int>{1, 1, 1})) << targetActs;
  }
}

TEST_F(ClipTest, AClipStepThatJumpsWhileAFlagHoldsAValueJumpsAsAnActionCallingClipJumpWould) {
  const int length = assets::clipLength("button_strt");
  ASSERT_GE(length, 6);
  struct Case {
    int flag;
    bool targetActs;
    std::vector<int> seen;  // the actions of step 4 and 6 each round
  };
  for (const Case& c : {Case{1, true, {4, 6, 4, 6}}, Case{1, false, {6, 6}}, Case{0, true, {4, 6, 4, 6}}, Case{0, false, {6, 6}}}) {
    seen.clear();
    Program own;
    std::swap(program, own);
    // While start_automatik equals 1, step 1 jumps to step 4. This rule does not go through
    // trace(), so step 1 never appears in seen.
    program.clipJumpWhen("button_strt", 1, &State::start_automatik, 1, 4);
    if (c.targetActs) trace(4);
    trace(6);
    Automat a(program, bench.services());
    a.start_automatik = c.flag;
    PicId pic = a.scene.find("btn_st");
    std::vector<int> resting, expected;
    int at = 0;
    // With the flag set a round skips steps 1 to 3, so 6 ticks fewer still make exactly two
    // rounds.
    for (int i = 0; i < 2 * length - (c.flag ? 6 : 0); ++i) {
      a.tick();
      resting.push_back(restingStep(a, pic));
      // The model of the clip: 0 and the last step both lead to 1, and with the flag set 1 becomes
      // 4 at once.
      at = at % length + 1;
      if (at == 1 && c.flag) at = 4;
      expected.push_back(at);
    }
    EXPECT_EQ(resting, expected) << c.flag << c.targetActs;
    EXPECT_EQ(seen, c.seen) << c.flag << c.targetActs;
  }
}

TEST_F(ClipTest, ClipAtItsLastStepEntersStepOneAndAStoppedClipRestsUntilAJump) {
  trace(2, 0, true);
  Automat a(program, bench.services());
  PicId pic = a.scene.find("btn_st");
  ClipId clip = a.scene.picture(pic).clip;
  for (int i = 0; i < 5; ++i) a.tick();
  EXPECT_EQ(restingStep(a, pic), 2);
  // The jump also ends the stop: the next tick moves on from the last step, which leads to step 1.
  a.clipJump(clip, assets::clipLength("button_strt"));  // between ticks, as a handler would
  a.tick();
  EXPECT_EQ(restingStep(a, pic), 1);
}

TEST_F(ClipTest, AGuardedClipStepRunsOnlyWhileItsFlagIsSet) {
  int runs = 0;
  program.clip("button_strt", 2, [&](Automat& a, ClipId) { runs += a.logo_lauflicht != 0; }, &State::logo_lauflicht);
  Automat a(program, bench.services());
  const int length = assets::clipLength("button_strt");
  for (int i = 0; i < 2 * length; ++i) a.tick();
  EXPECT_EQ(runs, 0);
  a.logo_lauflicht = 1;
  // The first 2 * length ticks ended on the last step, so these are two whole rounds and pass step
  // 2 twice.
  for (int i = 0; i < 2 * length; ++i) a.tick();
  EXPECT_EQ(runs, 2);
}

TEST_F(ClipTest, AClipReadsAtTheStepItsTimelineReachedBetweenTicksAndWithinThePass) {
  const int length = assets::clipLength("button_strt");
  ASSERT_GE(length, 6);
  // The pass visits a clip only at its steps with an action: its step is still read right in between.
  struct Case {
    std::vector<int> scripted;
  };
  // The actions sit on the first step, on two apart in the middle, on the last, and on three in a
  // row.
  for (const Case& c : {Case{{1}}, Case{{2, 5}}, Case{{length}}, Case{{1, 2, 3}}}) {
    Program own;
    std::vector<std::pair<int, int>> seenAt;  // the installed step, the step the clip read there
    for (int step : c.scripted)
      own.clip("button_strt", step, [&seenAt, step](Automat& a, ClipId self) {
        seenAt.emplace_back(step, a.scene.clips().clip(self).step);
      });
    Automat a(own, bench.services());
    PicId pic = a.scene.find("btn_st");
    EXPECT_EQ(restingStep(a, pic), 0);
    for (int t = 1; t <= 3 * length; ++t) {
      a.tick();
      // Tick 1 shows step 1, tick length shows the last step, and tick length + 1 shows step 1
      // again.
      EXPECT_EQ(restingStep(a, pic), (t - 1) % length + 1) << "tick " << t << ", first step " << c.scripted[0];
    }
    // Three rounds run each scripted action three times.
    ASSERT_EQ(seenAt.size(), 3 * c.scripted.size());
    for (auto [installed, read] : seenAt) EXPECT_EQ(read, installed);
  }
}

TEST_F(ClipTest, AGuardTurnedOnWithinAPassLetsTheLaterClipsOfThatPassRun) {
  // Three clips at one step in one pass: the second turns the guard of the first's and the third's on.
  std::vector<ClipId> ran;
  ClipId setter = kNoClip;
  program.clip("button_strt", 2, [&](Automat& a, ClipId self) {
    if (a.logo_lauflicht) ran.push_back(self);
  }, &State::logo_lauflicht);
  program.clip("button_stp", 2, [&](Automat& a, ClipId self) {
    // Only the clip made for this test may set the flag. Until step 3 has run, setter is kNoClip
    // and no clip matches.
    if (self == setter) a.logo_lauflicht = 1;
  });
  std::vector<ClipId> made;
  program.at(3, "test", [&](Automat& a) {
    for (std::string_view symbol : {"button_strt", "button_stp", "button_strt"})
      made.push_back(a.scene.picture(a.scene.make(symbol)).clip);
    setter = made[1];
  });
  Automat a(program, bench.services());
  for (int i = 0; i < 4; ++i) a.tick();  // made in tick 3 before its pass, they reach step 2 in tick 4
  // The first clip had its turn while the flag was still off; the third comes after the setter and
  // finds it on.
  EXPECT_EQ(ran, std::vector<ClipId>{made[2]});
}

TEST_F(ClipTest, AClipWhoseGuardStayedOffRunsAgainAtEachStepWithAnActionOnceItIsOn) {
  const int length = assets::clipLength("button_strt");
  ASSERT_GE(length, 6);
  // Every action of the class has the one guard: a long time off, then on between ticks, or jumped.
  struct Case {
    int offTicks;
    int jumpTo;  // between ticks, while the guard is off; 0 for none
  };
  // The guard goes on with the clip at its last step, at step 1, at step 4 just before an action,
  // and after a jump from 2 to 5.
  for (const Case& c : {Case{3 * length, 0}, Case{3 * length + 1, 0}, Case{3 * length + 4, 0}, Case{3 * length + 2, 5}}) {
    Program own;
    std::vector<std::pair<int, int>> runs;  // tick, clip step
    int tick = 0;
    for (int step : {2, 5})
      own.clip("button_strt", step, [&runs, &tick, step](Automat& a, ClipId) {
        if (a.logo_lauflicht) runs.emplace_back(tick, step);
      }, &State::logo_lauflicht);
    Automat a(own, bench.services());
    PicId pic = a.scene.find("btn_st");
    int at = 0;  // the clip step of the last tick
    auto next = [&] {
      ++tick;
      at = at % length + 1;
      a.tick();
      EXPECT_EQ(restingStep(a, pic), at) << "tick " << tick;
    };
    while (tick < c.offTicks) next();
    if (c.jumpTo) {
      a.clipJump(a.scene.picture(pic).clip, c.jumpTo);
      // The jump sets the place without running the action there. The next tick enters 6, so step
      // 5 is expected only a round later.
      at = c.jumpTo;
    }
    a.logo_lauflicht = 1;
    std::vector<std::pair<int, int>> expected;
    for (int i = 0; i < 2 * length; ++i) {
      next();
      if (at == 2 || at == 5) expected.emplace_back(tick, at);
    }
    EXPECT_EQ(runs, expected) << c.offTicks << " " << c.jumpTo;
  }
}

TEST_F(ClipTest, AGuardTurnedOnWithinAPassWakesTheLaterClipsOfThatPassThatItsGuardKeptIdle) {
  // As above, with the guarded clips idle for rounds of their timeline before the second clip turns it on.
  std::vector<std::pair<ClipId, int>> ran;
  std::vector<ClipId> made;
  int round = 0;
  bool arm = false;
  ClipId setter = kNoClip;
  program.clip("button_strt", 2, [&](Automat& a, ClipId self) {
    // The guard lets any clip of this class run, so the lookup keeps out those the test did not
    // make, such as the one behind btn_st.
    if (a.logo_lauflicht && std::find(made.begin(), made.end(), self) != made.end()) ran.emplace_back(self, round);
  }, &State::logo_lauflicht);
  program.clip("button_stp", 2, [&](Automat& a, ClipId self) {
    if (self == setter && arm) a.logo_lauflicht = 1;
  });
  program.at(3, "test", [&](Automat& a) {
    for (std::string_view symbol : {"button_strt", "button_stp", "button_strt"})
      made.push_back(a.scene.picture(a.scene.make(symbol)).clip);
    setter = made[1];
  });
  Automat a(program, bench.services());
  const int length = assets::clipLength("button_strt");
  for (int i = 0; i < 4; ++i) a.tick();  // at step 2 in tick 4
  for (round = 1; round <= 3; ++round) {
    arm = round == 2;
    // A round of length ticks starts and ends at step 2, so the guarded action comes up on its
    // last tick.
    for (int i = 0; i < length; ++i) a.tick();
  }
  // In round 2 the setter comes after made[0] and before made[2], so only made[2] runs. The flag
  // stays on, and in round 3 both do.
  EXPECT_EQ(ran, (std::vector<std::pair<ClipId, int>>{{made[2], 2}, {made[0], 3}, {made[2], 3}}));
}

TEST_F(ClipTest, ClipMadeDuringATickRunsFromTheNextTickAndDroppedClipsNoLongerAdvance) {
  trace(1);
  PicId made = kNoPicture;
  program.at(3, "test", [&](Automat& a) {
    made = a.scene.make("button_strt");
    a.scene.add(made);
  });
  Automat a(program, bench.services());
  for (int i = 0; i < 3; ++i) a.tick();
  EXPECT_EQ(restingStep(a, made), 1);  // step program first, then the clips: the new one ran in its tick
  a.scene.drop(made);
  // Counted after the drop, so the tick that follows must leave the number of clips as it is.
  std::size_t clips = a.scene.clips().order().size();
  a.tick();
  EXPECT_EQ(a.scene.clips().order().size(), clips);
}

TEST_F(ClipTest, ClipsRunInTheOrderTheyWereMadePastManyClipsAndDrops) {
  std::vector<ClipId> ran;
  ClipId dropsItself = kNoClip, artwork = kNoClip;
  program.clip("button_strt", 1, [&](Automat& a, ClipId self) {
    if (self != artwork) ran.push_back(self);
    // The clip is noted before it drops its own picture, so it still counts in the pass in which
    // it goes.
    if (self == dropsItself) a.scene.drop(a.scene.clips().clip(self).picture);
  });
  std::vector<PicId> made;
  program.at(3, "test", [&](Automat& a) {
    for (int i = 0; i < 150; ++i) made.push_back(a.scene.make("button_strt"));
  });
  Automat a(program, bench.services());
  artwork = a.scene.picture(a.scene.find("btn_st")).clip;
  const int length = assets::clipLength("button_strt");
  auto clipsOf = [&](std::vector<PicId> pics) {
    std::vector<ClipId> out;
    for (PicId p : pics) out.push_back(a.scene.picture(p).clip);
    return out;
  };
  auto passOfTheMadeOnes = [&] {
    ran.clear();
    // The clips made in tick 3 rest at step 1, so length ticks bring each of them back there once,
    // on the last tick.
    for (int i = 0; i < length; ++i) a.tick();
    return ran;
  };
  a.tick();
  a.tick();
  ran.clear();
  a.tick();
  EXPECT_EQ(ran, clipsOf(made));

  // One dropped between ticks moves the places after it; one that drops itself leaves its place to the next.
  a.scene.drop(made[10]);
  dropsItself = a.scene.picture(made[100]).clip;
  std::vector<PicId> left = made;
  left.erase(left.begin() + 10);
  // The clips are read before the pass that drops one of them.
  std::vector<ClipId> expected = clipsOf(left);
  EXPECT_EQ(passOfTheMadeOnes(), expected);
  // made[100] moved to place 99 when made[10] was taken out. It ran in the pass that dropped it
  // and is missing from this one.
  expected.erase(expected.begin() + 99);
  EXPECT_EQ(passOfTheMadeOnes(), expected);
}

}  // namespace
}  // namespace kwiba
