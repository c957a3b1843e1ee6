// The middle ladder: the code 1 straight to the big draw, the star-risk rule in the cycle and the win,
// and the end of the win without the side ladders' top-rung cases.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ladder_visit.hpp"

namespace kwiba {
namespace {

using testing::contains;
using testing::kWinningRoll;
using testing::LadderVisit;

class MiddleLadder : public LadderVisit {
 protected:
  // Every ladder lamp and the draw plate dark but the value's rung.
  void standOn(const char* rungLamp) {
    lamps_dark(a(), ladders::LampGroup::ladder_lamps_dark);
    a().scene.setLamp(assets::lampId("tafel_mitte_aussp"), false);
    a().scene.setLamp(assets::lampId(rungLamp), true);
  }
  void armStarRisk(bool specialGamesHeld) {
    a().kwiba_risk = 1;
    a().sonderspiele = kMoneyBias + (specialGamesHeld ? 3 : 0);
  }
};

TEST_F(MiddleLadder, TheCodeOneClimbsAllFiveRungsThenBlinksThePlateAndGoesToTheBigDraw) {
  lightAllLadderLamps();  // the middle lower draw leaves the plate lit
  enterWith(2045, 1);
  m.ticks(20);
  EXPECT_EQ(litLadderLamps(), "r_50_m r_100_m r_200_m r_400_m r_4s_m tafel_mitte_aussp");
  soundEvents();
  m.tick();
  EXPECT_EQ(entered(), (std::vector<int>{2065, 1082, 1113}));
  EXPECT_EQ(soundEvents(), std::vector<std::string>{"stop"});  // no cycle: no rung sound
  EXPECT_EQ(litLadderLamps(), "");
  for (const char* expected : {"tafel_mitte_aussp", "", "tafel_mitte_aussp", "", "tafel_mitte_aussp"}) {
    m.tick();
    EXPECT_EQ(litLadderLamps(), expected);
  }
  EXPECT_EQ(soundEvents(), std::vector<std::string>{"win"});
  m.tick();
  EXPECT_EQ(entered(), (std::vector<int>{1119, 1183}));
  EXPECT_EQ(a().risiko_vorgabe, 1);  // what the big draw's first step sets in the same tick is its own
}

TEST_F(MiddleLadder, UnderTheStarRiskRuleTheRungsBelowShowTheFourGamesRungAsTheOneToWin) {
  struct Case {
    int value;
    const char* rung;
    bool star, specialGames;
    const char* upLamp;
  };
  const Case cases[] = {
      {50, "r_50_m", true, false, "r_4s_m"},     {50, "r_50_m", false, false, "r_100_m"},
      {50, "r_50_m", true, true, "r_100_m"},     {200, "r_200_m", true, false, "r_4s_m"},
      {200, "r_200_m", false, false, "r_400_m"}, {400, "r_400_m", true, false, "r_4s_m"},
      {4000, "r_4s_m", true, false, "tafel_mitte_aussp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + (c.star ? " star" : "") + (c.specialGames ? " special games" : ""));
    freshMachine();
    if (c.star) armStarRisk(c.specialGames);
    else a().sonderspiele = kMoneyBias + (c.specialGames ? 3 : 0);
    standOn(c.rung);
    enterWith(1082, c.value);
    m.tick();
    EXPECT_EQ(litLadderLamps(), std::string(c.rung) + " " + c.upLamp);
    m.ticks(4);  // the zero half darkens the same lamp
    EXPECT_EQ(litLadderLamps(), std::string("r_00_m ") + c.rung);
  }
}

TEST_F(MiddleLadder, UnderTheStarRiskRuleEveryWinBelowTheTopLandsOnFourGames) {
  struct Case {
    int from, stage;
    bool star, specialGames;
    int to, stageAfter;
  };
  const Case cases[] = {
      {50, 1, true, false, 4000, 5},  {100, 2, true, false, 4000, 5},   {400, 4, true, false, 4000, 5},
      {4000, 5, true, false, 1, 6},   {50, 1, true, true, 100, 2},      {200, 3, false, false, 400, 4},
      {400, 4, false, false, 4000, 5}, {4000, 5, false, false, 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + (c.star ? " star" : "") + (c.specialGames ? " special games" : ""));
    freshMachine();
    if (c.star) armStarRisk(c.specialGames);
    else a().sonderspiele = kMoneyBias + (c.specialGames ? 3 : 0);
    a().risiko_stufe = c.stage;
    enterWith(1113, c.from);
    m.tick();
    EXPECT_EQ(a().risiko_vorgabe, c.to);
    EXPECT_EQ(a().risiko_stufe, c.stageAfter);
  }
}

TEST_F(MiddleLadder, StarRiskAutomaticallyRiskedFromFiftyIsTakenOnFourGames) {
  armStarRisk(false);
  a().risiko_automatik_mitte = 1;
  standOn("r_50_m");
  m.random.queue(kWinningRoll);
  enterWith(2045, 50);
  auto exit = runToAny({1113, 1125, 1155});
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->step, 1113);
  EXPECT_EQ(exit->tick, 21);
  m.ticks(5);
  EXPECT_EQ(litLadderLamps(), "r_4s_m");
  m.tick();
  EXPECT_EQ(entered(), (std::vector<int>{1119, 1112, 1103}));
  EXPECT_EQ(a().risiko_stufe, 5);
  EXPECT_EQ(litLadderLamps(), "r_4s_m tafel_mitte_aussp");
  exit = runToAny({1113, 1125, 1155});
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->step, 1155);
  EXPECT_EQ(exit->tick, 52);  // tick 53 of the rung, whose first up step ran with the redispatch
}

TEST_F(MiddleLadder, TheWinEndsWithoutTheSideLaddersTopRungCases) {
  a().ultra_sonderspiele = 1;
  a().risiko_stufe = 4;
  enterWith(1113, 400);
  m.ticks(6);
  m.tick();
  EXPECT_EQ(entered(), (std::vector<int>{1119, 1112, 1103}));
  EXPECT_EQ(a().risiko_vorgabe, 4000);
}

TEST_F(MiddleLadder, TheRedispatchSendsTheCodeOneToTheWinAtTheTopStage) {
  enterWith(1082, 200);
  m.ticks(8);
  a().risiko_vorgabe = 1;
  m.tick();
  EXPECT_EQ(entered(), (std::vector<int>{1112, 1113}));
  EXPECT_EQ(a().risiko_stufe, 6);  // 5, and one up by the win
}

}  // namespace
}  // namespace kwiba
