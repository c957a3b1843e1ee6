// The 4.00 win of a special game: the tune, the 4.00 lamp blinking, two payments of 2.00 into the coin
// store and back to round_top; from round_top's step 31 it is paid once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field_changes.hpp"
#include "ladder_visit.hpp"

namespace kwiba {
namespace {

using testing::changedFields;
using testing::LadderVisit;

class Win4Euro : public LadderVisit {
 protected:
  void SetUp() override {
    LadderVisit::SetUp();
    a().sonderspiele = kMoneyBias + 12;
    a().muenzspeicher = kMoneyBias + 1000;
  }
};

TEST_F(Win4Euro, TwoPaymentsOfTwoEurosIntoTheCoinStoreThenRoundTop) {
  // Everything that the sequence must leave as it is, set.
  a().button_start = a().button_stop = a().button_risiko = a().button_teilen = 1;
  a().abstoppen = 1;
  a().start_blinken = 1;
  a().ultra_sonderspiele = 1;
  enterWith(steps::win_4_euro_pay, 400);
  const State before = a();
  std::vector<std::pair<int, std::string>> sounds;
  for (int t = 0; t <= 41; ++t) {
    m.tick();
    for (const std::string& s : soundEvents()) sounds.emplace_back(t, s);
    EXPECT_EQ(a().muenzspeicherValue(), t < 36 ? 1000 : t == 36 ? 1200 : 1400) << "tick " << t;
  }
  // The tune starts over whatever plays: nothing is stopped.
  EXPECT_EQ(sounds, (std::vector<std::pair<int, std::string>>{
                        {0, "sonderspiele_win_4euro"}, {36, "snd_coins"}, {37, "snd_coins"}}));
  EXPECT_EQ(changedFields(before, a()), std::vector<std::string>{"muenzspeicher"});
  m.tick();
  EXPECT_EQ(entered(), (std::vector<int>{2124, steps::round_top}));
}

TEST_F(Win4Euro, TheLaddersGoDarkAndTheFourEuroLampBlinksAndStaysLit) {
  lightAllLadderLamps();
  enterWith(steps::win_4_euro_pay, 400);
  m.tick();
  EXPECT_EQ(litLadderLamps(), "tafel_mitte_aussp");  // the draw plate is no ladder lamp
  for (int t = 1; t <= 41; ++t) {
    m.tick();
    EXPECT_EQ(litLadderLamps(), t % 2 == 1 || t > 35 ? "r_400_m tafel_mitte_aussp" : "tafel_mitte_aussp") << "tick " << t;
  }
}

TEST_F(Win4Euro, OwedAtRoundTopItIsPaidOnceAndTheSpecialGameCountedOffOnce) {
  a().win_4_euro = 1;
  a().sonderspiele_abzug = 1;
  a().resumeAt(steps::round_top);
  m.tick();
  EXPECT_EQ(a().sonderspieleValue(), 11);
  m.tick();
  EXPECT_EQ(entered(), (std::vector<int>{steps::round_top_win_4_euro, steps::win_4_euro_pay}));
  EXPECT_EQ(a().win_4_euro, 0);
  m.ticks(42);
  EXPECT_EQ(entered(), (std::vector<int>{2124, steps::round_top}));
  m.tick();
  EXPECT_EQ(entered(), std::vector<int>{steps::round_top_win_4_euro});
  EXPECT_EQ(a().muenzspeicherValue(), 1400);
  EXPECT_EQ(a().sonderspieleValue(), 11);
}

}  // namespace
}  // namespace kwiba
