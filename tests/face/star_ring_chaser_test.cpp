// The star-ring chaser: fill and drain of the ring and the middle backgrounds.

#include <set>

#include "face_fixture.hpp"

namespace kwiba {
namespace {

constexpr const char* kClip = "kwiba_lauflicht_26";

// Stars are numbered round the ring, with 9 at the bottom, 1 opposite, and i and 18 - i as a
// mirror pair. The tests set kwiba_risk_lauflicht and sonderspiele, run the clip to a step, then
// read the ring and the background.
class StarRing : public FaceTest {
 protected:
  std::set<int> litStars() const {
    std::set<int> out;
    for (int i = 1; i <= 16; ++i)
      if (lit("kwiba_risiko_stern_" + std::to_string(i))) out.insert(i);
    return out;
  }
  void allStars(bool on) {
    for (int i = 1; i <= 16; ++i) setLamp("kwiba_risiko_stern_" + std::to_string(i), on);
  }
  void showBackground(int j) { a->scene.showSet(assets::setId("mitte_bg"), j); }
  std::vector<int> background() const { return shownOf("mitte_bg"); }
};

// Both ends are included: range(7, 11) holds five stars.
std::set<int> range(int from, int to) {
  std::set<int> out;
  for (int i = from; i <= to; ++i) out.insert(i);
  return out;
}

TEST_F(StarRing, FillsFromTheBottomStarUpBothSidesAndDrainsInTheSameOrder) {
  struct Step {
    int step;
    std::set<int> stars;
    int background;
  };
  // While the ring fills, step 2k + 1 lights stars 9 - k to 9 + k for k up to 7: step 5 has k = 2
  // and lights 7 to 11. Star 1 follows at step 17, and from step 19 the stars go out in the same
  // order. The background counts from 0 to 6, then holds until step 19 starts it over.
  const Step pass[] = {
      {1, {9}, 0},
      {3, {8, 9, 10}, 1},
      {5, range(7, 11), 2},
      {13, range(3, 15), 6},
      {15, range(2, 16), 6},
      {17, range(1, 16), 6},
      {19, {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16}, 0},
      {21, {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16}, 1},
      {31, {1, 2, 16}, 6},
      {33, {1}, 6},
      {35, {}, 6},
  };
  a->kwiba_risk_lauflicht = 1;
  for (int round = 0; round < 2; ++round)
    for (const Step& s : pass) {
      runTo(kClip, s.step);
      EXPECT_EQ(litStars(), s.stars) << "clip step " << s.step;
      EXPECT_EQ(background(), std::vector<int>{s.background}) << "clip step " << s.step;
    }
}

TEST_F(StarRing, EachPatternStandsTwoStepsAndPairsChangeTogether) {
  a->kwiba_risk_lauflicht = 1;
  runTo(kClip, clipLength(kClip));
  for (int step = 1; step <= clipLength(kClip); ++step) {
    a->tick();
    const auto stars = litStars();
    EXPECT_EQ(stars.count(1) == 1, step >= 17 && step <= 34) << step;
    EXPECT_EQ(stars.count(9) == 1, step <= 18) << step;
    // Star 2 pairs with 16 and star 8 with 10; stars 1 and 9 have no partner and are checked on
    // their own above.
    for (int i = 2; i <= 8; ++i) EXPECT_EQ(stars.count(i), stars.count(18 - i)) << step;  // mirror pairs
  }
}

TEST_F(StarRing, TurnedOnInMidPassTheChaserTakesUpThePatternOfItsStep) {
  runTo(kClip, 24);
  a->kwiba_risk_lauflicht = 1;
  runTo(kClip, 25);
  // Step 25 is the fourth drain pattern, with stars 6 to 12 out. It is complete one step after
  // switching on, so a step writes the whole ring and not just the pair that changes.
  EXPECT_EQ(litStars(), (std::set<int>{1, 2, 3, 4, 5, 13, 14, 15, 16}));
  EXPECT_EQ(background(), std::vector<int>{3});

  // after the arming show: the ring lit, the last background
  a->kwiba_risk_lauflicht = 0;
  runTo(kClip, 14);
  allStars(true);
  showBackground(6);
  a->kwiba_risk_lauflicht = 1;
  runTo(kClip, 15);
  // Star 1 was lit by hand but is not due until step 17, so step 15 has to switch it off.
  EXPECT_EQ(litStars(), range(2, 16));
  runTo(kClip, 18);
  EXPECT_EQ(background(), std::vector<int>{6});
  runTo(kClip, 19);
  EXPECT_EQ(background(), std::vector<int>{0});
}

TEST_F(StarRing, WithSpecialGamesHeldTheRingStaysLitOnTheLastBackground) {
  a->kwiba_risk_lauflicht = 1;
  a->sonderspiele = 1 + kMoneyBias;
  runTo(kClip, 13);
  EXPECT_EQ(litStars(), range(1, 16));
  EXPECT_EQ(background(), std::vector<int>{6});
  // steps 15, 17, 33 and 35 write the stars only
  for (int step : {15, 17, 33, 35}) {
    runTo(kClip, step - 1);
    // Background 2 and a dark ring serve as markers: the step must light all the stars again and
    // leave the background alone.
    showBackground(2);
    allStars(false);
    runTo(kClip, step);
    EXPECT_EQ(litStars(), range(1, 16)) << step;
    EXPECT_EQ(background(), std::vector<int>{2}) << step;
  }
  // the last special game runs out in mid-pass: the cycle of that step
  runTo(kClip, 30);
  a->sonderspiele = kMoneyBias;
  runTo(kClip, 31);
  EXPECT_EQ(litStars(), (std::set<int>{1, 2, 16}));
  EXPECT_EQ(background(), std::vector<int>{6});
}

TEST_F(StarRing, WithTheGuardOffNothingChanges) {
  for (int guard : {0, 2}) {
    a->kwiba_risk_lauflicht = guard;
    allStars(false);
    // Star 4 alone with background 5 is no pattern of the chaser, so a write by one of its steps
    // would show.
    setLamp("kwiba_risiko_stern_4", true);
    showBackground(5);
    for (int t = 0; t < clipLength(kClip); ++t) {
      a->tick();
      EXPECT_EQ(litStars(), std::set<int>{4});
      EXPECT_EQ(background(), std::vector<int>{5});
    }
  }
}

}  // namespace
}  // namespace kwiba
