// The ladder records: rung lookups by exact value and the steps placed from the risk entry.

#include <gtest/gtest.h>

#include "assets/placements.hpp"
#include "ladders/risk_ladders.hpp"

namespace kwiba {
namespace {

using ladders::riskLadder;
using assets::Ladder;

// Checks the ladder records by themselves, with no machine: the steps computed from the risk
// entry, the lookup from a value to its stage and lamp, and the share data of each rung. The step
// tests and the value tests meet in the stage, which counts from 1 at the bottom; stageOf() finds
// it and upStep() and nextUpLamp() take it.
TEST(RiskLadders, StepsLieWhereEachLadderHasThem) {
  struct Case {
    Ladder ladder;
    int climb, risk, up1, upTop, zero, redispatch, win, loss, take;
  };
  // The zero step follows the rungs, five steps each: 232 + 1 + 9 * 5 = 278 on the left, 1082 + 1
  // + 5 * 5 = 1108 in the middle. From there the distances are alike: redispatch 4 on, win 5, loss
  // 17, take 47.
  for (const Case& c : {Case{Ladder::left, 195, 232, 233, 273, 278, 282, 283, 295, 325},
                        Case{Ladder::right, 725, 762, 763, 803, 808, 812, 813, 825, 855},
                        Case{Ladder::middle, 2045, 1082, 1083, 1103, 1108, 1112, 1113, 1125, 1155}}) {
    const auto& l = riskLadder(c.ladder);
    EXPECT_EQ(l.climbEntry, c.climb) << l.side;
    EXPECT_EQ(l.riskEntry, c.risk) << l.side;
    EXPECT_EQ(l.upStep(1), c.up1) << l.side;
    EXPECT_EQ(l.upStep(l.rungCount), c.upTop) << l.side;
    EXPECT_EQ(l.zeroStep(), c.zero) << l.side;
    EXPECT_EQ(l.redispatchStep(), c.redispatch) << l.side;
    EXPECT_EQ(l.winStep(), c.win) << l.side;
    EXPECT_EQ(l.lossStep(), c.loss) << l.side;
    EXPECT_EQ(l.takeStep(), c.take) << l.side;
  }
  EXPECT_EQ(riskLadder(Ladder::left).shareStep(), 305);
  EXPECT_EQ(riskLadder(Ladder::right).shareStep(), 835);
  // The left ladder's climb ends at its own risk entry, while the middle's ends at 2081, away from
  // its entry at 1082.
  EXPECT_EQ(riskLadder(Ladder::middle).climbEndStep(), 2081);
  EXPECT_EQ(riskLadder(Ladder::left).climbEndStep(), 232);
}

TEST(RiskLadders, RungsAreFoundByTheirExactValueOnly) {
  const auto& left = riskLadder(Ladder::left);
  EXPECT_EQ(left.stageOf(30), 1);
  EXPECT_EQ(left.stageOf(40000), 9);
  // 0 means no rung. 40 and 370 belong to the right ladder, and neighbours of real rungs such as
  // 29 and 31 are not rounded to them.
  for (int value : {0, 1, 29, 31, 40, 370, 40001, 30001}) EXPECT_EQ(left.stageOf(value), 0) << value;
  const auto& middle = riskLadder(Ladder::middle);
  EXPECT_EQ(middle.stageOf(4000), 5);
  EXPECT_EQ(middle.stageOf(30), 0);
}

TEST(RiskLadders, LampsOfValuesAndTheNextRungUp) {
  const auto& left = riskLadder(Ladder::left);
  EXPECT_EQ(left.lampOf(10000), assets::lampId("r_10s"));
  // The code 1 and the 40-games code 40001 both give the top lamp. The game codes depend on the
  // ladder: 50001 is known to the right one only, and the left answers -1.
  EXPECT_EQ(left.lampOf(1), assets::lampId("r_40m"));
  EXPECT_EQ(left.lampOf(40001), assets::lampId("r_40m"));
  EXPECT_EQ(left.lampOf(30001), assets::lampId("r_30m"));
  EXPECT_EQ(left.lampOf(50001), -1);
  EXPECT_EQ(riskLadder(Ladder::right).lampOf(50001), assets::lampId("r_50m"));
  EXPECT_EQ(riskLadder(Ladder::right).lampOf(30001), assets::lampId("r_30m_R"));
  EXPECT_EQ(left.nextUpLamp(4), assets::lampId("r_2s"));
  EXPECT_EQ(left.nextUpLamp(9), assets::lampId("r_40m"));
  EXPECT_EQ(riskLadder(Ladder::middle).nextUpLamp(5), assets::lampId("tafel_mitte_aussp"));
  EXPECT_EQ(riskLadder(Ladder::middle).lampOf(1), assets::lampId("tafel_mitte_aussp"));
}

TEST(RiskLadders, EveryShareKeepsTheGamesOfTheSharedRung) {
  for (Ladder side : assets::kSideLadders) {
    const auto& l = riskLadder(side);
    for (int stage = 1; stage <= 9; ++stage) {
      const auto& r = l.rung(stage);
      EXPECT_EQ(r.shareEnable, stage >= 6 ? 1 : 0) << l.side << " " << stage;
      if (stage < 6) continue;
      EXPECT_EQ(r.shareKept, l.rung(stage - 1).value) << l.side << " " << stage;
      // One game stands for 1000 of value, in whole thousands: 25000 keeps 12000 and pays 13
      // games, 12 + 13 = 25.
      EXPECT_EQ(r.shareKept / 1000 + r.shareGames, r.value / 1000) << l.side << " " << stage;
    }
  }
}

}  // namespace
}  // namespace kwiba
