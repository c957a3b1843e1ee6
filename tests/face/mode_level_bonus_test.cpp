// The re-spin mode pictures, the automatic-risk levels, the bonus lamps, the red dots and the volume.

#include "face_fixture.hpp"

namespace kwiba {
namespace {

const std::vector<std::string> kLevelRungs = {
    "r_30", "r_70", "r_150", "r_310", "r_2s", "r_5s", "r_10s", "r_20s", "r_40s",          // left
    "r_40", "r_90", "r_180", "r_370", "r_3s", "r_6s", "r_12s", "r_25s", "r_50s",          // right
    "r_50_m", "r_100_m", "r_200_m", "r_400_m", "r_4s_m"};                                // middle

// Clip step 1 turns startautomatik into a picture: modes 1 to 3 bring automatik_1 to automatik_3
// into view and park the other two.
class RespinMode : public FaceTest {};

TEST_F(RespinMode, ThePictureFollowsTheModeAtEachPassAndNoneBeforeTheFirst) {
  EXPECT_TRUE(shownOf("automatik").empty());
  // Mode 1 comes twice, so that a picture that has been parked is also seen to return.
  for (int mode : {1, 2, 3, 1}) {
    a->startautomatik = mode;
    runTo("automatik_start_19", 1);
    EXPECT_EQ(shownOf("automatik"), std::vector<int>{mode});
    // shown at 812, the others parked at 9717 (not where the scene made them)
    for (int n = 1; n <= 3; ++n)
      EXPECT_EQ(a->scene.picture(a->scene.find("automatik_" + std::to_string(n))).y, n == mode ? 812 : 9717) << n;
  }
  // Both values lie outside 1 to 3, and the picture of the last valid mode, 1, stays in view.
  for (int mode : {0, 4}) {
    a->startautomatik = mode;
    runTo("automatik_start_19", 1);
    EXPECT_EQ(shownOf("automatik"), std::vector<int>{1});
  }
}

class RiskLevels : public FaceTest {
 protected:
  void levels(double left, double right, double middle) {
    a->risiko_automatik_links = left;
    a->risiko_automatik_rechts = right;
    a->risiko_automatik_mitte = middle;
  }
};

// A side level n lights the lowest 4 + n rungs: level 3 gives 7 on the left and level 1 gives 5 on
// the right. Level 1 in the middle gives all 5 there, 17 together. They are lit in steps 2 and 3,
// dark in steps 4 and 1.
TEST_F(RiskLevels, EachLadderLightsItsRungsUpToItsLevelWhileIdle) {
  levels(3, 1, 1);
  runTo("risiko_automatik_23", 2);
  EXPECT_EQ(litOf(kLevelRungs), (std::vector<std::string>{"r_30", "r_70", "r_150", "r_310", "r_2s", "r_5s", "r_10s",
                                                           "r_40", "r_90", "r_180", "r_370", "r_3s", "r_50_m",
                                                           "r_100_m", "r_200_m", "r_400_m", "r_4s_m"}));
  runTo("risiko_automatik_23", 3);
  EXPECT_EQ(litOf(kLevelRungs).size(), 17u);
  runTo("risiko_automatik_23", 4);
  EXPECT_TRUE(litOf(kLevelRungs).empty());
  runTo("risiko_automatik_23", 1);
  EXPECT_TRUE(litOf(kLevelRungs).empty());

  // Level 5 reaches 4 + 5 = 9 rungs on each side, which with the 5 in the middle makes the full
  // list of 23.
  levels(5, 5, 1);
  runTo("risiko_automatik_23", 2);
  EXPECT_EQ(litOf(kLevelRungs), kLevelRungs);
}

TEST_F(RiskLevels, LevelsZeroDarkenEveryRungAtStepFour) {
  runTo("risiko_automatik_23", 4);
  // Lighting every rung by hand separates the two writes: step 2 lights rungs up to the level and
  // leaves the rest alone, while step 4 darkens the whole list even at level zero.
  for (const auto& r : kLevelRungs) setLamp(r, true);
  setLamp("r_40m", true);  // the top lamps are not the animator's
  runTo("risiko_automatik_23", 2);
  EXPECT_EQ(litOf(kLevelRungs), kLevelRungs);  // step 2 touches nothing the levels do not reach
  runTo("risiko_automatik_23", 4);
  EXPECT_TRUE(litOf(kLevelRungs).empty());
  EXPECT_TRUE(lit("r_40m"));
}

TEST_F(RiskLevels, NothingIsWrittenWhileAGameRunsOrAutoplayIsOn) {
  levels(5, 5, 1);
  // The member pointer serves as a mere switch: non-null sets up a running game, null sets up
  // autoplay.
  for (auto guard : {&State::start_game, static_cast<double State::*>(nullptr)}) {
    if (guard) {
      a->start_game = 1;
      a->start_automatik = 0;
    } else {
      a->start_game = 0;
      a->start_automatik = 1;
    }
    runTo("risiko_automatik_23", 1);
    // Each lamp is set against one write: step 4 would darken r_30, and step 2 at level 5 would
    // light r_40s. Two passes bring both steps round.
    setLamp("r_30", true);
    setLamp("r_40s", false);
    for (int t = 0; t < 2 * clipLength("risiko_automatik_23"); ++t) {
      a->tick();
      EXPECT_TRUE(lit("r_30"));
      EXPECT_FALSE(lit("r_40s"));
    }
  }
}

class BonusBlink : public FaceTest {};

TEST_F(BonusBlink, AnArmedBonusLampIsLitInStepsOneToThree) {
  a->bonus_links_aktiv = 1;
  a->bonus_rechts_aktiv = 0;
  for (int s = 1; s <= 3; ++s) {
    runTo("bonus_blinken_22", s);
    EXPECT_TRUE(lit("bonus_links")) << s;
    EXPECT_FALSE(lit("bonus_rechts"));
  }
  runTo("bonus_blinken_22", 4);
  EXPECT_FALSE(lit("bonus_links"));
  // Armed at step 4, the right lamp comes on at the next step 1, in time with the left one.
  a->bonus_rechts_aktiv = 1;
  runTo("bonus_blinken_22", 1);
  EXPECT_TRUE(lit("bonus_links"));
  EXPECT_TRUE(lit("bonus_rechts"));
  a->bonus_links_aktiv = a->bonus_rechts_aktiv = 0;  // paid: dark from the next step 4 on
  runTo("bonus_blinken_22", 4);
  for (int t = 0; t < 2 * clipLength("bonus_blinken_22"); ++t) {
    a->tick();
    EXPECT_FALSE(lit("bonus_links"));
    EXPECT_FALSE(lit("bonus_rechts"));
  }
}

class SpecialGameDots : public FaceTest {};

TEST_F(SpecialGameDots, OneDotBlinksForTheKindOfSpecialGamesHeld) {
  struct Case {
    double games;
    int ultra;
    std::vector<std::string> litAtStepTwo;
  };
  // The ultra flag matters while the count is above zero: with 0 games it lights no dot, and -2
  // counts as none.
  const Case cases[] = {{3, 0, {"punkt_red_s"}}, {3, 1, {"punkt_red_u"}}, {0, 1, {}}, {-2, 0, {}}};
  const std::vector<std::string> dots = {"punkt_red_s", "punkt_red_u"};
  for (const Case& c : cases) {
    a->sonderspiele = c.games + kMoneyBias;
    a->ultra_sonderspiele = c.ultra;
    runTo("sonderspiele_SU_blinken_20", 1);
    EXPECT_TRUE(litOf(dots).empty());
    runTo("sonderspiele_SU_blinken_20", 2);
    EXPECT_EQ(litOf(dots), c.litAtStepTwo) << c.games << " " << c.ultra;
    runTo("sonderspiele_SU_blinken_20", 3);
    EXPECT_EQ(litOf(dots), c.litAtStepTwo);
    runTo("sonderspiele_SU_blinken_20", 4);
    EXPECT_TRUE(litOf(dots).empty());
  }
  // the dots park at their own places
  EXPECT_EQ(a->scene.picture(a->scene.find("punkt_red_s_on")).y, 9962);
  // The last case ended at step 4, so both dots are parked when they are read.
  EXPECT_EQ(a->scene.picture(a->scene.find("punkt_red_u_on")).y, 9978);
}

class Volume : public FaceTest {};

TEST_F(Volume, TheMasterVolumeIsTheSettingOverFifty) {
  // A setting of 30 gives 30 / 50 = 0.6, and 100 gives 2.0, so the result is not capped at 1. The
  // setting is taken over at clip step 1, hence the run to that step.
  for (auto [vol, master] : {std::pair{0.0, 0.0}, {30.0, 0.6}, {50.0, 1.0}, {100.0, 2.0}}) {
    a->vol = vol;
    runTo("volume_17", 1);
    EXPECT_DOUBLE_EQ(platform.sounds.masterVolume(), master) << vol;
  }
}

}  // namespace
}  // namespace kwiba
