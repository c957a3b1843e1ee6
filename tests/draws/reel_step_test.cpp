// The reel step of ultra special games: the middle reel one symbol on, the game evaluated again with
// the new middle row, the side reels as they stopped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_game/panel.hpp"
#include "base_game/reels.hpp"
#include "feature_fixture.hpp"

namespace kwiba {
namespace {

using testing::contains;
using testing::FeatureTest;
using testing::stopShowing;

class ReelStep : public FeatureTest {
 protected:
  // The six pictures of the middle reel: rows 1 to 5, then the lit copy of the win row.
  std::vector<PicId> middlePictures() {
    const ReelPictures& r = a().scene.reel(static_cast<int>(Reel::middle));
    return {r.rows[0], r.rows[1], r.rows[2], r.rows[3], r.rows[4], r.lit[0]};
  }
  std::vector<std::string> middleSymbols() {
    std::vector<std::string> out;
    for (PicId p : middlePictures()) out.emplace_back(a().scene.valid(p) ? symbolName(a().scene.picture(p).symbol) : "none");
    return out;
  }
  // Each picture's place below its row's home.
  std::vector<double> middleOffsets() {
    const auto& info = assets::reel(assets::kReelMiddle);
    const std::vector<PicId> pics = middlePictures();
    std::vector<double> out;
    for (std::size_t i = 0; i < pics.size(); ++i) out.push_back(a().scene.picture(pics[i]).y - info.rowY[i < 5 ? i : 2]);
    return out;
  }
  // The middle reel standing at the stop position, settled.
  void standAt(int position) {
    reel_symbols_remove(a(), Reel::middle);
    reel_symbols_build(a(), Reel::middle, position);
    reel_symbols_offset(a(), Reel::middle, 0);
  }
  // What the step leaves alone of the side reels: positions, win rows, pictures and their places.
  std::vector<double> sideReels() {
    std::vector<double> out = {double(a().pos_1), double(a().pos_3), double(a().zufall_1b), double(a().zufall_3c)};
    for (Reel reel : {Reel::left, Reel::right}) {
      const ReelPictures& r = a().scene.reel(static_cast<int>(reel));
      for (PicId p : r.rows)
        if (a().scene.valid(p)) out.insert(out.end(), {double(p), a().scene.picture(p).y});
      for (PicId p : r.lit)
        if (a().scene.valid(p)) out.insert(out.end(), {double(p), a().scene.picture(p).y});
    }
    return out;
  }
};

std::vector<std::string> shows(std::vector<std::string> rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back("w_m_" + r);
  out.push_back("w_m_" + rows[2] + "_on");
  return out;
}

TEST_F(ReelStep, InUltraSpecialGamesTheEvaluationComesAgainSeventeenTicksLaterWithTheNewMiddleRow) {
  struct Case {
    const char* name;
    const char* leftRow, *rightRow;  // the upper side win rows; the lower ones follow from the strips
    int middle;
    std::vector<std::string> rowsAfter;
    const char* w5;
  };
  const Case cases[] = {
      {"310 in the middle", "30", "40", 23, {"40", "50", "70", "310", "krone_s"}, "70"},
      {"370 in the middle", "30", "40", 11, {"40", "50", "90", "370", "krone"}, "90"},
      {"a line of 310 across the side reels: not evaluated", "310", "310", 23, {"40", "50", "70", "310", "krone_s"}, "70"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshMachine();
    a().sonderspiele = kMoneyBias + 5;
    a().ultra_sonderspiele = 1;
    tkvClick_autostart(a());
    queueStops(stopShowing(a().walze_1, c.leftRow), stopShowing(a().walze_3, c.rightRow), c.middle);
    ASSERT_TRUE(m.runUntil(98, 200));
    EXPECT_EQ(entered(), (std::vector<int>{98, 2125}));
    const std::vector<std::string> sideRows = {a().w1, a().w2, a().w3, a().w4};
    const std::vector<double> side = sideReels();

    EXPECT_EQ(ticksUntil(99, 40), 17);
    ASSERT_GE(entered().size(), 2u);
    EXPECT_EQ(entered()[0], 2142);
    EXPECT_EQ(entered()[1], 99);
    EXPECT_EQ(a().w5, c.w5);
    EXPECT_EQ(a().feld, "gold");
    EXPECT_EQ(a().pos_2, c.middle - 1);
    EXPECT_EQ(middleSymbols(), shows(c.rowsAfter));
    EXPECT_EQ((std::vector<std::string>{a().w1, a().w2, a().w3, a().w4}), sideRows);
    EXPECT_EQ(sideReels(), side);
    // The gold field makes it 400, which the stepped reel sends to the middle ladder.
    EXPECT_EQ(a().step_risiko_mitte, 1);
    EXPECT_TRUE(contains(entered(), 2045));
    EXPECT_EQ(a().risiko_vorgabe, 400);
    EXPECT_EQ(a().risiko_vorgabe2, 0);
  }
}

TEST_F(ReelStep, EachStepWritesItsFieldsLampsSoundsAndPictures) {
  setLadderLamps(true);
  standAt(23);
  a().blinken.clear();
  a().step_risiko_mitte = 0;
  a().w5 = "310";
  a().feld = "0";
  a().resumeAt(2125);
  soundEvents();
  m.tick();
  EXPECT_EQ(soundEvents(), std::vector<std::string>{"treffer"});
  EXPECT_EQ(a().blinken, "1");
  EXPECT_EQ(a().step_risiko_mitte, 1);
  EXPECT_EQ(litLamps(), std::set<std::string>{"tafel_mitte_aussp"});  // the 32 ladder lamps, not the plate
  m.ticks(8);
  EXPECT_EQ(a().blinken, "1");
  m.tick();
  EXPECT_EQ(entered(), std::vector<int>{2134});
  EXPECT_EQ(a().blinken, "");

  const std::vector<std::string> before = shows({"50", "70", "310", "krone_s", "50"});
  const std::vector<std::string> after = shows({"40", "50", "70", "310", "krone_s"});
  struct Check {
    int step;
    double offset;
    const std::vector<std::string>& symbols;
  };
  const Check checks[] = {{2135, 1, before}, {2136, 2, before}, {2137, 2, after}, {2138, -2, after},
                          {2139, 1, after},  {2140, -1, after}, {2141, 0, after}};
  for (const Check& c : checks) {
    m.tick();
    ASSERT_EQ(entered(), std::vector<int>{c.step});
    EXPECT_EQ(middleSymbols(), c.symbols) << c.step;
    EXPECT_EQ(middleOffsets(), std::vector<double>(6, c.offset)) << c.step;
    EXPECT_EQ(soundEvents(), c.step == 2137 ? std::vector<std::string>{"walzenstep"} : std::vector<std::string>{}) << c.step;
    if (c.step == 2137) {
      EXPECT_EQ((std::vector<int>{a().pos_2, a().zufall_2a, a().zufall_2b, a().zufall_2c, a().zufall_2d}),
                (std::vector<int>{22, 23, 0, 1, 2}));
      std::vector<std::size_t> depths;
      for (PicId p : middlePictures()) depths.push_back(a().scene.orderIndex(p));
      EXPECT_EQ(depths, (std::vector<std::size_t>{30, 31, 34, 32, 33, 35}));  // the win row and its lit copy on top
      EXPECT_EQ(a().scene.picture(a().scene.reel(static_cast<int>(Reel::middle)).spinning).y, assets::kSpinningParkedY);
    }
  }
  m.tick();
  ASSERT_GE(entered().size(), 2u);
  EXPECT_EQ(entered()[0], 2142);
  EXPECT_EQ(entered()[1], 99);
  EXPECT_EQ(a().w5, "70");
  EXPECT_EQ(a().feld, "gold");
}

TEST_F(ReelStep, TheLoweredStopIsTakenRoundTheStrip) {
  struct Case {
    int position;  // when the step begins
    int lowered;
    std::vector<std::string> rows;
    int warnings;
  };
  const Case cases[] = {
      {23, 22, {"40", "50", "70", "310", "krone_s"}, 0},
      {11, 10, {"40", "50", "90", "370", "krone"}, 0},
      {0, 23, {"50", "70", "310", "krone_s", "50"}, 0},  // the top of the strip steps to its end
      {24, 23, {"50", "70", "310", "krone_s", "50"}, 1},  // off the strip: no stop brings these
      {-1, 22, {"40", "50", "70", "310", "krone_s"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    standAt(0);
    a().pos_2 = c.position;
    a().resumeAt(2125);
    const int warnings = a().warnings();
    m.ticks(13);
    ASSERT_EQ(entered(), std::vector<int>{2137});
    EXPECT_EQ(a().pos_2, c.lowered);
    EXPECT_EQ(a().zufall_2d, (c.lowered + 4) % 24);
    EXPECT_EQ(middleSymbols(), shows(c.rows));
    EXPECT_EQ(a().warnings(), warnings + c.warnings);
  }
}

}  // namespace
}  // namespace kwiba
