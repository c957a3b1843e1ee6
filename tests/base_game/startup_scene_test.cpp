// Start-up timing and the face as step 2 builds it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "assets/placements.hpp"
#include "base_game/reels.hpp"
#include "console/machine.hpp"

namespace kwiba {
namespace {

std::size_t indexOf(const Scene& scene, std::string_view name) { return scene.orderIndex(scene.find(name)); }

TEST(StartUp, LocalEditionReachesRoundTopAtTheThirtiethTick) {
  HeadlessMachine m;
  ASSERT_TRUE(m.runUntil(30, 100));
  // One step for each tick from the start, with no hold on the way.
  EXPECT_EQ(m.automat().ticks(), 30u);
  EXPECT_EQ(m.automat().fenster_laden_schliessen, 1);
}

TEST(StartUp, StepOneMakesTheSoundPairsAndTheDefaults) {
  HeadlessMachine m;
  Automat& a = m.automat();
  // A value other than the default, so that the check shows step 1 overwriting it.
  a.coins = 1;
  m.tick();
  EXPECT_TRUE(std::all_of(a.soundPairs.begin(), a.soundPairs.end(), [](const SoundPair& p) { return p.made && p.volume == 0.9; }));
  // Amounts and counters carry kMoneyBias, so these read as 1000 coins, 400 in the store and no
  // special games. Comparing with the bare number would fail.
  EXPECT_EQ(a.coins, 1000 + kMoneyBias);
  EXPECT_EQ(a.muenzspeicher, 400 + kMoneyBias);
  EXPECT_EQ(a.sonderspiele, kMoneyBias);
  EXPECT_FALSE(a.specialGamesHeld());
  EXPECT_EQ(a.io, 2);
  EXPECT_EQ(a.ver, "V1.02");
  EXPECT_FALSE(a.kundenid.has_value());
  EXPECT_EQ(a.startautomatik, 1);
  EXPECT_EQ(a.walze_2[18], "101010");
  EXPECT_EQ(a.feld_mitte[22], "gold");
}

TEST(StartUp, LaunchParametersAreTakenAtStepOne) {
  HeadlessMachine m(1, LaunchParameters{"K42", "example.test"});
  m.tick();
  EXPECT_EQ(m.automat().kundenid, "K42");
  EXPECT_EQ(m.automat().hostname, "example.test");
}

TEST(StartUp, TapTargetsComeAtStepSixOnTopOfTheScene) {
  HeadlessMachine m;
  // One tick short of step 6, to show that no earlier step creates the tap targets.
  m.ticks(5);
  Scene& s = m.automat().scene;
  EXPECT_EQ(s.find("display_coins2"), kNoPicture);
  m.tick();
  // Fatal, because the order and child checks below need a picture that exists.
  ASSERT_NE(s.find("display_coins2"), kNoPicture);
  EXPECT_EQ(s.order().back(), s.find("display_coins2"));
  EXPECT_EQ(s.order()[s.order().size() - 2], s.find("display_muenzspeicher2"));
  EXPECT_NE(s.child(s.find("display_coins2"), "coins2"), kNoPicture);
  EXPECT_NE(s.child(s.find("display_muenzspeicher2"), "munz"), kNoPicture);
}

class SceneAfterBoot : public ::testing::Test {
 protected:
  // At start-up the values are drawn left, middle, right, unlike the stops of a game, which come
  // left, right, middle. They must be queued before the first tick, or the machine draws its own.
  void SetUp() override {
    // Start positions 22 (left), 23 (middle), 5 (right): round(r x 24).
    for (double r : {22.0 / 24, 23.0 / 24, 5.2 / 24}) m.random.queue(r);
    m.ticks(3);
  }
  HeadlessMachine m;
  // Members are initialised in the order of their declaration, so m has to stay above a, and a
  // above s, or the references would be bound before the machine exists.
  Automat& a = m.automat();
  Scene& s = a.scene;
};

TEST_F(SceneAfterBoot, EveryLampIsDarkAndTheSetsShowTheirFirstPictures) {
  for (std::size_t i = 0; i < assets::lamps().size(); ++i) {
    SCOPED_TRACE(std::string(assets::lamps()[i].name));
    EXPECT_FALSE(s.lampLit(static_cast<int>(i)));
    EXPECT_NE(s.lampFace(static_cast<int>(i), false), kNoPicture);
  }
  // A picture is hidden by moving it 9000 down, not by removing it: the lit r_30 belongs at 635
  // and waits at 9635.
  EXPECT_EQ(s.picture(s.find("r_30_on")).y, 635 + 9000);
  EXPECT_EQ(s.picture(s.find("punkt_red_s_on")).y, 57 + 9000);
  EXPECT_TRUE(s.setMemberShown(assets::setId("logo"), 11));
  EXPECT_TRUE(s.setMemberShown(assets::setId("mitte_bg"), 0));
  EXPECT_TRUE(s.setMemberShown(assets::setId("jackpot_L"), 0));
  EXPECT_TRUE(s.setMemberShown(assets::setId("jackpot_R"), 0));
  // Unlike the sets above, which show one member each, this one starts with none shown.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.setMemberShown(assets::setId("automatik"), i));
  EXPECT_EQ(s.picture(s.find("automatik_1")).y, 9787);
  EXPECT_EQ(s.picture(s.find("bg_links")).y, 9250);
}

TEST_F(SceneAfterBoot, ReelsStandAtTheDrawnPositionsWithTheirLitCopies) {
  EXPECT_EQ(a.pos_1, 22);
  // The win row index is the position plus 2, folded at 24: 22 + 2 = 24 gives 0. The last row is
  // the position plus 5, so 27 gives 3.
  EXPECT_EQ(a.zufall_1b, 0);
  EXPECT_EQ(a.zufall_1e, 3);
  EXPECT_EQ(a.pos_2, 23);
  EXPECT_EQ(a.zufall_2b, 1);
  EXPECT_EQ(a.pos_3, 5);
  // Left rows show indexes 22, 23, 0, 1, 2, 3.
  const char* left[] = {"w_30", "w_40", "w_krone", "w_krone", "w_70", "w_30"};
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(symbolName(s.picture(s.reel(0).rows[static_cast<std::size_t>(k)]).symbol), left[k]);
  EXPECT_EQ(symbolName(s.picture(s.find("w_pos_3_on")).symbol), "w_krone_on");
  // The middle reel stands at 23, so its win row shows index 25 - 24 = 1, the 310. Its pictures
  // use the w_m_ names.
  EXPECT_EQ(symbolName(s.picture(s.find("w_pos_15_on")).symbol), "w_m_310_on");
  EXPECT_EQ(s.picture(s.find("w_pos_15_on")).y, 302);
  EXPECT_EQ(s.picture(s.find("w_pos_9")).x, 389);
}

TEST_F(SceneAfterBoot, DrawingOrderFollowsTheBuild) {
  const std::size_t base = assets::artworkPictures().size();
  const char* names[] = {"w_pos_1", "w_pos_2", "w_pos_5", "w_pos_6", "w_pos_3", "w_pos_3_on", "w_pos_4", "w_pos_4_on",
                         "w_pos_7", "w_pos_8", "w_pos_11", "w_pos_12", "w_pos_9", "w_pos_9_on", "w_pos_10", "w_pos_10_on",
                         "w_pos_13", "w_pos_14", "w_pos_16", "w_pos_17", "w_pos_15", "w_pos_15_on",
                         "bg_links", "bg_mitte", "bg_rechts", "fake_01"};
  // The reels are built left, right, middle. Within a reel the outer rows come first, then each
  // win row directly followed by its lit copy, and base counts the artwork pictures that lie below
  // them all.
  for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(indexOf(s, names[i]), base + i) << names[i];
  EXPECT_EQ(indexOf(s, "bg"), indexOf(s, "fake_20") + 1);
  EXPECT_EQ(indexOf(s, "r_30_on"), indexOf(s, "r_30") + 1);
  EXPECT_EQ(indexOf(s, "kwiba_risiko_stern_1_on"), indexOf(s, "kwiba_risiko_stern_16") + 1);
  EXPECT_EQ(s.order().back(), s.find("walzenpanel"));
}

TEST_F(SceneAfterBoot, RebuiltReelsAreInsertedAtTheirPlacesBelowTheFace) {
  // A game: all three spin, then left, right, middle stop; then a re-spin of the left reel.
  for (Reel r : {Reel::left, Reel::right, Reel::middle}) reel_spin_show(a, r);
  EXPECT_EQ(s.picture(s.reel(0).spinning).y, 250);
  // Starting the spin removes the row pictures, so a lookup by name finds nothing until the reel
  // is built again.
  EXPECT_EQ(s.find("w_pos_1"), kNoPicture);
  reel_symbols_build(a, Reel::left, 7);
  EXPECT_EQ(s.picture(s.reel(0).spinning).y, 9250);
  const auto& left = s.reel(0);
  std::size_t at = 10;
  // Here both win rows come before both lit copies, while at start-up each copy follows its own
  // row.
  for (PicId p : {left.rows[0], left.rows[1], left.rows[4], left.rows[5], left.rows[2], left.rows[3], left.lit[0], left.lit[1]})
    EXPECT_EQ(s.orderIndex(p), at++);
  // A reel is built 2 below its resting height of 291, the first position of the settling
  // movement.
  EXPECT_EQ(s.picture(left.rows[2]).y, 291 + 2);
  reel_symbols_build(a, Reel::right, 0);
  reel_symbols_build(a, Reel::middle, 13);
  EXPECT_EQ(s.orderIndex(s.reel(1).lit[0]), 35u);
  EXPECT_EQ(s.orderIndex(s.reel(2).rows[0]), 21u);
  reel_spin_show(a, Reel::left);
  reel_symbols_build(a, Reel::left, 3);
  // The middle reel still has the pictures of stop 13 and no spin clears them here, so they are
  // taken out before stop 12 is built.
  reel_symbols_remove(a, Reel::middle);
  reel_symbols_build(a, Reel::middle, 12);
  const std::size_t face = indexOf(s, "bg");
  for (int r = 0; r < 3; ++r)
    for (PicId p : s.reel(r).rows)
      if (p != kNoPicture) {
        EXPECT_LT(s.orderIndex(p), face);
      }
  reel_symbols_offset(a, Reel::middle, -1);
  // The offset counts from the resting height 302, not from where the reel stands: it was built at
  // 304, and -1 gives 301. The lit copy has to move along, or it would not cover its row.
  EXPECT_EQ(s.picture(s.reel(1).rows[2]).y, 301);
  EXPECT_EQ(s.picture(s.reel(1).lit[0]).y, 301);
  EXPECT_EQ(a.zufall_2b, 14);
}

// Position 0 gets the half step below 0.5 / 24 and the one from 23.5 / 24 up. Together they are as
// wide as the range of any other position, which is why 24 is folded to 0.
TEST(StartUp, StartPositionsAreEquallyLikelyAndFoldTwentyFour) {
  EXPECT_EQ(reelStopFromRandom(0.0), 0);
  // 0.999 x 24 = 23.976 rounds to 24 and is folded.
  EXPECT_EQ(reelStopFromRandom(0.999), 0);
  EXPECT_EQ(reelStopFromRandom(0.5 / 24), 1);
  EXPECT_EQ(reelStopFromRandom(0.49 / 24), 0);
  EXPECT_EQ(reelStopFromRandom(23.49 / 24), 23);
  // A value below 0, as only a script queues one, is rounded down as well.
  EXPECT_EQ(reelStopFromRandom(-0.25 / 24), 0);
  // -0.75 + 0.5 = -0.25 goes down to -1, which is not folded into the range 0 to 23.
  EXPECT_EQ(reelStopFromRandom(-0.75 / 24), -1);
  // -24.5 + 0.5 = -24, a full turn, which folds to 0.
  EXPECT_EQ(reelStopFromRandom(-24.5 / 24), 0);
}

}  // namespace
}  // namespace kwiba
