// The win blink over the five win rows.

#include "base_game/reels.hpp"
#include "face_fixture.hpp"

namespace kwiba {
namespace {

constexpr const char* kClip = "gewinn_blinken_24";

// homeY is where the copy shows at its row, parkedY where it waits out of view. The parked places
// differ between rows, so each copy is compared with its own pair.
struct Row {
  int reel, copy;
  double homeY, parkedY;
};
// w1 .. w5: w_pos_3_on, w_pos_4_on, w_pos_9_on, w_pos_10_on, w_pos_15_on
const Row kRows[5] = {{0, 0, 291, 9323}, {0, 1, 320, 9358}, {2, 0, 291, 9339}, {2, 1, 320, 9323}, {1, 0, 302, 9358}};

class WinBlink : public FaceTest {
 protected:
  double y(int row) const {
    const Row& r = kRows[row];
    const PicId copy = a->scene.reel(r.reel).lit[static_cast<std::size_t>(r.copy)];
    // No row has -1 as a place, so a missing copy reads as "?".
    return a->scene.valid(copy) ? a->scene.picture(copy).y : -1;
  }
  // "1" lit at its row, "0" parked, "?" anywhere else or none, w1 to w5.
  std::string copies() const {
    std::string out;
    for (int r = 0; r < 5; ++r) out += y(r) == kRows[r].homeY ? '1' : y(r) == kRows[r].parkedY ? '0' : '?';
    return out;
  }
  void rows(const char* w1, const char* w2, const char* w3, const char* w4, const char* w5) {
    a->w1 = w1;
    a->w2 = w2;
    a->w3 = w3;
    a->w4 = w4;
    a->w5 = w5;
  }
};

TEST_F(WinBlink, TheSelectedCopiesLightForOneStepAndAllParkAtTheNext) {
  struct Case {
    const char* blinken;
    const char* w[5];
    const char* lit;  // w1 .. w5 after clip step 1, from all parked
  };
  // blinken selects rows by value, with further rules for w5: 30 accepts krone or krone_s there
  // but not 40, and krone accepts 50g or 101010 but not 50. A 1 lights w5 alone, a 2 lights w3 to
  // w5. Case counts: Krone selects none of the krone rows.
  const Case cases[] = {
      {"2", {"30", "70", "40", "90", "50"}, "00111"},
      {"krone", {"krone", "30", "krone", "40", "50g"}, "10101"},
      {"krone", {"krone", "krone", "30", "30", "101010"}, "11001"},
      {"krone", {"krone", "krone", "30", "30", "50"}, "11000"},
      {"50", {"50", "30", "40", "50", "50g"}, "10011"},
      {"70", {"70", "30", "70", "40", "50g"}, "10100"},
      {"30", {"30", "30", "30", "40", "30"}, "11101"},
      {"30", {"30", "30", "30", "40", "krone_s"}, "11101"},
      {"30", {"30", "30", "30", "40", "krone"}, "11101"},
      {"30", {"30", "30", "30", "40", "40"}, "11100"},
      {"370", {"40", "40", "370", "40", "krone"}, "00101"},
      {"1", {"krone", "krone", "krone", "krone", "30"}, "00001"},
      {"101010", {"30", "30", "30", "30", "101010"}, "00000"},
      {"Krone", {"krone", "krone", "krone", "krone", "krone"}, "00000"},
  };
  for (const Case& c : cases) {
    rows(c.w[0], c.w[1], c.w[2], c.w[3], c.w[4]);
    a->blinken = c.blinken;
    // Step 2 parks all five, so the copies found lit after step 1 were lit by that step.
    runTo(kClip, 2);
    EXPECT_EQ(copies(), "00000") << c.blinken;
    runTo(kClip, 1);
    EXPECT_EQ(copies(), c.lit) << c.blinken << " " << c.w[0] << " " << c.w[1] << " " << c.w[2] << " " << c.w[3]
                               << " " << c.w[4];
    runTo(kClip, 2);
    EXPECT_EQ(copies(), "00000") << c.blinken;
  }
}

TEST_F(WinBlink, ACopyThatIsNotSelectedIsLeftAsTheReelStopLeftItUntilStepTwo) {
  rows("30", "40", "30", "90", "50");
  a->blinken = "30";
  // The fixture leaves the clip at step 2, so this run passes neither of the two blink steps.
  runTo(kClip, clipLength(kClip));  // the reels stopped: all five lit
  EXPECT_EQ(copies(), "11111");
  runTo(kClip, 1);
  // The value 30 selects w1 and w3, yet w2, w4 and w5 stay lit: step 1 lights copies and parks
  // none.
  EXPECT_EQ(copies(), "11111");
  runTo(kClip, 2);
  EXPECT_EQ(copies(), "00000");
}

TEST_F(WinBlink, WithoutAWinNoStepMovesACopy) {
  rows("30", "30", "30", "30", "30");
  a->blinken = "";
  for (int t = 0; t < 2 * clipLength(kClip); ++t) {
    a->tick();
    EXPECT_EQ(copies(), "11111");
  }
}

TEST_F(WinBlink, TheBlinkFollowsTheCopiesOfTheLatestStopAndMovesNothingWhileAReelSpins) {
  rows("30", "30", "30", "30", "50");
  a->blinken = std::string("1");
  runTo(kClip, 2);
  // w5 is the one row that a blinken of 1 selects, and it belongs to the middle reel. While that
  // reel spins, its copy is at neither of its places and reads "?".
  reel_spin_show(*a, Reel::middle);
  runTo(kClip, 1);  // no middle copy to light
  runTo(kClip, 2);
  EXPECT_EQ(copies(), "0000?");
  // Rebuilding the reel puts a copy back at its row without a clip step. Steps 2 and 1 then park
  // and light this copy, so the blink has to work on the reel's current copies.
  reel_symbols_build(*a, Reel::middle, 7);
  reel_symbols_offset(*a, Reel::middle, 0);
  EXPECT_EQ(copies(), "00001");
  runTo(kClip, 2);
  EXPECT_EQ(copies(), "00000");
  runTo(kClip, 1);
  EXPECT_EQ(copies(), "00001");
}

}  // namespace
}  // namespace kwiba
