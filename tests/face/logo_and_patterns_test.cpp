// The logo chaser and the special-game ladder patterns.

#include "face_fixture.hpp"

namespace kwiba {
namespace {

// The tests switch the chaser through logo_lauflicht and read back which members of the "logo" set
// stand in view. Clip step s shows logo s - 1, and a step places the entire set, not just the two
// logos that change.
class LogoChaser : public FaceTest {};

constexpr const char* kLogo = "logo_blinken_25";

TEST_F(LogoChaser, OnePassShowsTheLogosInTurnAndTheLastStandsToTheEnd) {
  a->logo_lauflicht = 1;
  // Stopping at the clip's last step makes the next tick step 1, so the loop counter below equals
  // the clip step.
  runTo(kLogo, clipLength(kLogo));
  for (int step = 1; step <= clipLength(kLogo); ++step) {
    a->tick();
    // Step 1 shows logo 0, step 23 shows logo 22, and the steps after 23 keep logo 22.
    EXPECT_EQ(shownOf("logo"), std::vector<int>{step <= 23 ? step - 1 : 22}) << step;
  }
}

TEST_F(LogoChaser, TurnedOnInMidPassItShowsTheLogoOfItsStep) {
  runTo(kLogo, 11);
  // The logo follows from the clip step, not from the moment of switching on: step 12 shows logo
  // 11, not logo 0.
  a->logo_lauflicht = 1;
  runTo(kLogo, 12);
  EXPECT_EQ(shownOf("logo"), std::vector<int>{11});
  runTo(kLogo, 13);
  EXPECT_EQ(shownOf("logo"), std::vector<int>{12});
}

TEST_F(LogoChaser, ALogoThatAnotherWriterShowedIsParkedByTheNextStep) {
  a->logo_lauflicht = 1;
  runTo(kLogo, 5);
  a->scene.showSet(assets::setId("logo"), 11);  // the spin start's resting logo
  runTo(kLogo, 6);
  EXPECT_EQ(shownOf("logo"), std::vector<int>{5});
  runTo(kLogo, 7);
  EXPECT_EQ(shownOf("logo"), std::vector<int>{6});
}

TEST_F(LogoChaser, LogosMovedByOtherMeansAreAllPutRightByTheNextStep) {
  a->logo_lauflicht = 1;
  runTo(kLogo, 5);
  const int set = assets::setId("logo");
  a->scene.moveY(a->scene.setMember(set, 17), 55);  // shown beside the chaser's logo
  a->scene.moveY(a->scene.setMember(set, 4), 700);  // the chaser's own logo, neither shown nor parked
  runTo(kLogo, 6);
  // All 23 logos are checked, because parking just the predecessor, logo 4, would leave logo 17 in
  // view. A y of 55 is the shown place, 9955 the parked one.
  for (int n = 0; n < 23; ++n)
    EXPECT_EQ(a->scene.picture(a->scene.setMember(set, n)).y, n == 5 ? 55 : 9955) << "logo_" << n;
}

TEST_F(LogoChaser, WithTheGuardOffTheRestingLogoStays) {
  // The guard has to equal 1: a value of 2 counts as off, just like 0.
  for (int guard : {0, 2}) {
    a->logo_lauflicht = guard;
    for (int t = 0; t < clipLength(kLogo); ++t) {
      a->tick();
      EXPECT_EQ(shownOf("logo"), std::vector<int>{11});
    }
  }
}

constexpr const char* kPatterns = "sonderspiele_leuchten_blinken_18";

// litOf keeps this order, so a list compared with its result unsorted must name the lamps in the
// same order.
const std::vector<std::string> kLadderLamps = {
    "r_00_L", "r_30", "r_70", "r_150", "r_310", "r_2s", "r_5s", "r_10s", "r_20s", "r_40s", "r_40m", "r_30m", "r_100m_L",
    "r_00_R", "r_40", "r_90", "r_180", "r_370", "r_3s", "r_6s", "r_12s", "r_25s", "r_50s", "r_50m", "r_30m_R", "r_100_R",
    "r_00_m", "r_50_m", "r_100_m", "r_200_m", "r_400_m", "r_4s_m", "tafel_mitte_aussp"};

class SpecialGamePatterns : public FaceTest {
 protected:
  // A game runs, so that the level rungs leave the ladders alone.
  SpecialGamePatterns() { a->start_game = 1; }
  void allLit() {
    for (const auto& l : kLadderLamps) setLamp(l, true);
  }
};

TEST_F(SpecialGamePatterns, StandardAndUltraGamesFlashTheirTwoPatterns) {
  struct Case {
    int ultra;
    std::vector<std::string> step1, step6;  // lit, from all lit before
  };
  const std::vector<std::string> kept = {"r_00_L", "r_00_R", "r_00_m", "tafel_mitte_aussp"};
  // Standard games alternate neighbouring rungs: r_2s, r_10s and r_40s at step 1, r_5s, r_20s and
  // r_40m at step 6. Ultra games split the ladder instead: the rungs from r_2s to r_40s at step 1,
  // r_40m and r_30m at step 6.
  const Case cases[] = {
      {0,
       {"r_00_L", "r_2s", "r_10s", "r_40s", "r_30m", "r_00_R", "r_3s", "r_12s", "r_50s", "r_30m_R", "r_00_m",
        "tafel_mitte_aussp"},
       {"r_00_L", "r_5s", "r_20s", "r_40m", "r_00_R", "r_6s", "r_25s", "r_50m", "r_00_m", "tafel_mitte_aussp"}},
      {1,
       {"r_00_L", "r_2s", "r_5s", "r_10s", "r_20s", "r_40s", "r_00_R", "r_3s", "r_6s", "r_12s", "r_25s", "r_50s",
        "r_00_m", "tafel_mitte_aussp"},
       {"r_00_L", "r_40m", "r_30m", "r_00_R", "r_50m", "r_30m_R", "r_00_m", "tafel_mitte_aussp"}},
  };
  // The field holds the count plus kMoneyBias, so this means three games held.
  a->sonderspiele = 3 + kMoneyBias;
  a->sonderspiele_blinken = 1;
  for (const Case& c : cases) {
    a->ultra_sonderspiele = c.ultra;
    runTo(kPatterns, clipLength(kPatterns));
    allLit();
    runTo(kPatterns, 1);
    EXPECT_EQ(litOf(kLadderLamps), c.step1) << "ultra " << c.ultra;
    runTo(kPatterns, 5);
    EXPECT_EQ(litOf(kLadderLamps), c.step1);
    allLit();  // the middle rungs are not written at step 6
    runTo(kPatterns, 6);
    std::vector<std::string> expected = c.step6;
    // The middle rungs are appended out of ladder order, which is why both lists are sorted before
    // they are compared.
    for (const char* m : {"r_50_m", "r_100_m", "r_200_m", "r_400_m", "r_4s_m"}) expected.push_back(m);
    std::vector<std::string> got = litOf(kLadderLamps);
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected) << "ultra " << c.ultra;
  }
}

TEST_F(SpecialGamePatterns, NothingIsWrittenWithoutSpecialGamesOrWithTheGuardOff) {
  struct Case {
    double games;
    int guard;
  };
  // A negative count is treated as no games. The third case has games but no guard, so both
  // conditions are needed.
  for (const Case& c : {Case{0, 1}, Case{-1, 1}, Case{3, 0}}) {
    a->sonderspiele = c.games + kMoneyBias;
    a->sonderspiele_blinken = c.guard;
    allLit();
    for (int t = 0; t < 2 * clipLength(kPatterns); ++t) a->tick();
    EXPECT_EQ(litOf(kLadderLamps), kLadderLamps) << c.games << " " << c.guard;
  }
}

TEST_F(SpecialGamePatterns, TheModeIsReadAtEachScriptedStep) {
  a->sonderspiele = 3 + kMoneyBias;
  a->sonderspiele_blinken = 1;
  a->ultra_sonderspiele = 0;
  runTo(kPatterns, 1);
  EXPECT_FALSE(lit("r_5s"));
  a->ultra_sonderspiele = 1;  // a take of special games while ultra games are held
  runTo(kPatterns, 6);
  // The standard step 6 would leave r_30m dark and r_5s lit, so these two lamps tell which mode
  // step 6 has read.
  EXPECT_TRUE(lit("r_30m"));
  EXPECT_FALSE(lit("r_5s"));
  runTo(kPatterns, 1);
  EXPECT_TRUE(lit("r_5s"));
  EXPECT_FALSE(lit("r_100m_L"));
  EXPECT_FALSE(lit("r_100_R"));
}

}  // namespace
}  // namespace kwiba
