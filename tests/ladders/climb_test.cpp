// The climbs: when each rung enters the risk, the climb sounds, the lamps lit as the risk begins, the
// pending 30 beside the right ladder, and the middle climb's own lengths and end step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_game/panel.hpp"
#include "ladder_visit.hpp"

namespace kwiba {
namespace {

using assets::Ladder;
using testing::LadderVisit;

using Climb = LadderVisit;

struct RungClimb {
  int stage;
  int ticksToRisk;
};
// Stage 1 enters the risk at once and stage 2 after 8 ticks. Each stage up to 8 adds 4 more, and
// stage 9 adds 5: 32 + 5 = 37.
constexpr RungClimb kSideClimbs[] = {{1, 0}, {2, 8}, {3, 12}, {4, 16}, {5, 20}, {6, 24}, {7, 28}, {8, 32}, {9, 37}};

TEST_F(Climb, EachSideRungEntersTheRiskAtItsTickWithTheRungsUpToItLit) {
  for (Ladder side : assets::kSideLadders) {
    const auto& l = ladder(side);
    const std::vector<std::string> rungNames = side == Ladder::left
        ? std::vector<std::string>{"r_30", "r_70", "r_150", "r_310", "r_2s", "r_5s", "r_10s", "r_20s", "r_40s"}
        : std::vector<std::string>{"r_40", "r_90", "r_180", "r_370", "r_3s", "r_6s", "r_12s", "r_25s", "r_50s"};
    for (const RungClimb& c : kSideClimbs) {
      SCOPED_TRACE(std::string(l.side) + " stage " + std::to_string(c.stage));
      freshMachine();
      // With all lamps lit beforehand, the climb has to darken the rungs above the ones expected.
      lightAllLadderLamps();
      // A pending 30 would light r_30 beside the right ladder and upset the expected list.
      a().risiko_vorgabe2 = 0;
      enterWith(side == Ladder::left ? 195 : 725, l.rung(c.stage).value);
      const auto exit = runToAny({side == Ladder::left ? 232 : 762});
      ASSERT_TRUE(exit);
      EXPECT_EQ(exit->tick, c.ticksToRisk);
      // The risk's first up step has lit the next rung up as well.
      std::string expected;
      // Stage 1 on the left gives r_30 and the next rung r_70. Stage 9 has no rung above it in the
      // list, so the top lamp r_40m or r_50m takes that place.
      for (int k = 1; k <= c.stage; ++k) expected += rungNames[static_cast<std::size_t>(k - 1)] + " ";
      expected += c.stage < 9 ? rungNames[static_cast<std::size_t>(c.stage)] : (side == Ladder::left ? "r_40m" : "r_50m");
      // The draw plate is no ladder lamp: the climb leaves it.
      EXPECT_EQ(litLadderLamps(), expected + " tafel_mitte_aussp");
    }
  }
}

TEST_F(Climb, TheTargetRungShowsFromTheFirstClimbStepWhileTheLowerRungsComeOneByOne) {
  lightAllLadderLamps();
  enterWith(195, 20000);
  m.tick();
  EXPECT_EQ(litLadderLamps(), "tafel_mitte_aussp");  // 195: all 32 dark
  m.tick();
  EXPECT_EQ(litLadderLamps(), "r_30 r_20s tafel_mitte_aussp");
  // r_30 came with the second tick and r_70 comes with the sixth, so the lower rungs are four
  // ticks apart.
  m.ticks(3);
  EXPECT_EQ(litLadderLamps(), "r_30 r_20s tafel_mitte_aussp");
  m.tick();
  EXPECT_EQ(litLadderLamps(), "r_30 r_70 r_20s tafel_mitte_aussp");
}

TEST_F(Climb, PlaysTheClimbSoundOfEachRungThenTheRiskItsUpSound) {
  struct Case {
    int entry, value;
    std::vector<std::string> sounds;
  };
  // Rung 1 gives one sound, and a rung n above it gives n + 1, beginning with risiko_1_30b: 370 is
  // rung 4 of the right ladder and gives 5. The ladders share the sounds, so risiko_4_310 also
  // plays for 370.
  const Case cases[] = {
      {195, 30, {"risiko_1_30"}},
      {725, 40, {"risiko_1_30"}},
      {725, 370, {"risiko_1_30b", "risiko_1_30", "risiko_2_70", "risiko_3_150", "risiko_4_310"}},
      {195, 40000,
       {"risiko_1_30b", "risiko_1_30", "risiko_2_70", "risiko_3_150", "risiko_4_310", "risiko_5_2000", "risiko_6_5000",
        "risiko_7_10000", "risiko_8_20000", "risiko_9_40000"}},
      {2045, 50, {"risiko_1_30"}},
      {2045, 4000, {"risiko_1_30b", "risiko_1_30", "risiko_2_70", "risiko_3_150", "risiko_4_310", "risiko_5_2000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.entry) + " with " + std::to_string(c.value));
    freshMachine();
    enterWith(c.entry, c.value);
    // The result is dropped on purpose: the call clears out the events from before the climb.
    soundEvents();
    ASSERT_TRUE(runToAny({232, 762, 1082}));
    // No sound is stopped: what the phase before started plays on.
    EXPECT_EQ(soundEvents(), c.sounds);
  }
}

TEST_F(Climb, TheRightLadderShowsThePendingThirtyOnTheLeft) {
  struct Case {
    int value, pending;
    const char* lit;
  };
  for (const Case& c : {Case{370, 30, "r_30 r_40 r_90 r_180 r_370 r_3s"}, Case{40, 30, "r_30 r_40 r_90"},
                        Case{370, 0, "r_40 r_90 r_180 r_370 r_3s"}}) {
    SCOPED_TRACE(c.value);
    freshMachine();
    lightAllLadderLamps();
    a().scene.setLamp(assets::lampId("tafel_mitte_aussp"), false);
    a().risiko_vorgabe2 = c.pending;
    enterWith(725, c.value);
    ASSERT_TRUE(runToAny({762}));
    EXPECT_EQ(litLadderLamps(), c.lit);
    // Showing the pending value does not use it up.
    EXPECT_EQ(a().risiko_vorgabe2, c.pending);
  }
}

TEST_F(Climb, TheLeftLadderLeavesThePendingThirtyDark) {
  a().risiko_vorgabe2 = 30;
  enterWith(195, 70);
  ASSERT_TRUE(runToAny({232}));
  // Here r_30 is the first rung of the climb to 70 and r_150 the next one up, so the pending value
  // adds no lamp to the list.
  EXPECT_EQ(litLadderLamps(), "r_30 r_70 r_150");
}

TEST_F(Climb, APressDuringTheClimbIsVoidAtTheRiskEntry) {
  // After the big draw Risk and Stop are still enabled while the climb runs.
  a().button_risiko = 1;
  a().button_stop = 1;
  enterWith(195, 150);
  // 150 is stage 3 with a climb of 12 ticks, so presses made after one tick fall well inside it.
  m.tick();
  tkvClick_stop(a());
  m.random.queue(testing::kWinningRoll);
  tkvClick_risiko_links(a());
  // These two checks show that the press did take effect; without them the test could pass with
  // nothing to void.
  EXPECT_EQ(a().risiko_nehmen, 1);
  EXPECT_EQ(a().risiko_gewonnen, 1);
  ASSERT_TRUE(runToAny({232}));
  const auto exit = runToAny({283, 295, 325}, 8);
  // The message is evaluated on failure alone, when exit holds a step. On success exit is empty
  // and must not be dereferenced.
  EXPECT_FALSE(exit) << "left at step " << exit->step;
}

TEST_F(Climb, TheMiddleClimbLastsByValueAndLeavesThroughItsEndStep) {
  struct Case {
    int value, ticks;
    std::vector<int> lastTick;
    const char* lit;  // when the risk begins
  };
  // The first step in each list is 2045 plus the ticks: 2045 + 12 = 2057 for 200. The way then
  // leads through 2081 to 1082, except for 4000, which goes there straight from 2065. The last
  // number rises by 5 per rung, from 1083 to 1103.
  const Case cases[] = {
      {50, 0, {2045, 2081, 1082, 1083}, "r_50_m r_100_m"},
      {100, 8, {2053, 2081, 1082, 1088}, "r_50_m r_100_m r_200_m"},
      {200, 12, {2057, 2081, 1082, 1093}, "r_50_m r_100_m r_200_m r_400_m"},
      {400, 16, {2061, 2081, 1082, 1098}, "r_50_m r_100_m r_200_m r_400_m r_4s_m"},
      {4000, 20, {2065, 1082, 1103}, "r_50_m r_100_m r_200_m r_400_m r_4s_m tafel_mitte_aussp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    freshMachine();
    lightAllLadderLamps();
    // The draw plate comes next above r_4s_m, so it starts dark to show that 4000 lights it.
    a().scene.setLamp(assets::lampId("tafel_mitte_aussp"), false);
    enterWith(2045, c.value);
    const auto exit = runToAny({1082});
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->tick, c.ticks);
    EXPECT_EQ(entered(), c.lastTick);
    EXPECT_EQ(litLadderLamps(), c.lit);
  }
}

TEST_F(Climb, TheMiddleClimbLeavesTheDrawPlateAsItFindsIt) {
  a().scene.setLamp(assets::lampId("tafel_mitte_aussp"), true);
  enterWith(2045, 200);
  // Five ticks lie inside the 12 of the climb to 200, so just the first rung and the target are
  // lit.
  m.ticks(5);
  EXPECT_EQ(litLadderLamps(), "r_50_m r_200_m tafel_mitte_aussp");
}

TEST_F(Climb, AValueWithoutARungClimbsEveryRungAndEndsAtTheLossWithOneWarning) {
  struct Case {
    int entry, value, ticks, loss;
    const char* warning;
  };
  // A value is looked up on its own ladder: 30 is a rung on the left but not on the right. Without
  // a match the climb runs its full length, 37 ticks as for stage 9, or 20 in the middle as for
  // 4000.
  const Case cases[] = {
      {195, 123, 37, 295,
       "kwiba: ladder_left_risk: risiko_vorgabe 123 is no rung of the left ladder; the visit ends at the loss, unpaid\n"},
      {725, 30, 37, 825,
       "kwiba: ladder_right_risk: risiko_vorgabe 30 is no rung of the right ladder; the visit ends at the loss, unpaid\n"},
      {2045, 40000, 20, 1125,
       "kwiba: ladder_middle_risk: risiko_vorgabe 40000 is no rung of the middle ladder; the visit ends at the loss, "
       "unpaid\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    freshMachine();
    // Both flags start cleared, so the check at the end shows that the visit has armed no bonus.
    a().bonus_links_aktiv = 0;
    a().bonus_rechts_aktiv = 0;
    enterWith(c.entry, c.value);
    ::testing::internal::CaptureStderr();
    const auto exit = runToAny({c.loss});
    const auto back = runToAny({30});
    // The text is fetched before the assertions, since a failing ASSERT_TRUE returns from the test
    // and would leave stderr captured. Both runs lie inside the capture, so a second warning would
    // show up too.
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->tick, c.ticks);
    ASSERT_TRUE(back);
    // The tick count starts at 0, so 7 stands for the eighth tick.
    EXPECT_EQ(back->tick, 7);  // eight ticks after the loss began
    EXPECT_EQ(err, c.warning);
    EXPECT_EQ(a().risiko_vorgabe, c.value);
    EXPECT_EQ(a().bonus_links_aktiv + a().bonus_rechts_aktiv, 0);
  }
}

}  // namespace
}  // namespace kwiba
