// The three digit displays: glyphs of step 4, the 120 ms redraw and what each display reads.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "console/machine.hpp"
#include "face/digit_displays.hpp"

namespace kwiba {
namespace {

// The question mark stands for a display that does not exist, since an empty place of a known one
// reads as an underscore.
std::string shows(const Automat& a, std::string_view display) { return display_text(a, display).value_or("?"); }

TEST(DigitDisplays, GlyphsAreMadeAtStepFourHiddenAndOnTopOfTheFace) {
  HeadlessMachine m;
  ASSERT_TRUE(m.runUntil(4));
  Automat& a = m.automat();
  const auto& order = a.scene.order();
  // The last 210 pictures of the order, in the order of making: coin store, special games, credit.
  ASSERT_GE(order.size(), 211u);
  // Each place has ten glyphs, one a digit: 5 + 4 + 12 places make 210 pictures. Coin store glyphs
  // start at offset 0, special games at 50 and credit at 90. Within a display the offset is ten
  // times (place - 1) plus the digit, so 37 is place 4, digit 7, and 105 is credit place 2, digit
  // 5.
  const std::size_t first = order.size() - 210;
  EXPECT_EQ(order[first - 1], a.walzenpanel);
  const auto name = [&](std::size_t i) { return std::string(symbolName(a.scene.picture(order[first + i]).name)); };
  const auto symbol = [&](std::size_t i) { return std::string(symbolName(a.scene.picture(order[first + i]).symbol)); };
  EXPECT_EQ(name(0), "display_m_1_0");
  EXPECT_EQ(name(37), "display_m_4_7");
  EXPECT_EQ(symbol(17), "y7");  // coin store place 2: a cents place
  EXPECT_EQ(symbol(27), "r7");
  EXPECT_EQ(name(50), "display_sonderspiele_1_0");
  EXPECT_EQ(symbol(50), "r0");
  EXPECT_EQ(name(90), "display_1_0");
  EXPECT_EQ(symbol(105), "y5");
  EXPECT_EQ(symbol(110), "g0");
  EXPECT_EQ(name(209), "display_12_9");
  // Hidden means standing at y -9113. The x is already that of the place, so showing a glyph needs
  // a new y alone.
  for (std::size_t i = 0; i < 210; ++i) EXPECT_EQ(a.scene.picture(order[first + i]).y, -9113) << name(i);
  EXPECT_EQ(a.scene.picture(order[first + 90]).x, 622);
  EXPECT_EQ(a.scene.picture(order[first + 209]).x, 428);
}

// The first redraw falls due at 200 + 120 = 320 ms, so 280 ms is still blank.
TEST(DigitDisplays, BlankUntilTheFirstRefreshOneIntervalAfterStepSix) {
  HeadlessMachine m;
  ASSERT_TRUE(m.runUntil(6));
  Automat& a = m.automat();
  m.tick();  // the timer started in tick 6, at 200 ms of the clock; now 280 ms
  EXPECT_EQ(shows(a, "coins"), "____________");
  EXPECT_EQ(shows(a, "muenzspeicher"), "_____");
  EXPECT_EQ(shows(a, "sonderspiele"), "____");
  m.tick();  // 320 ms
  EXPECT_EQ(shows(a, "coins"), "________1000");
  EXPECT_EQ(shows(a, "muenzspeicher"), "00400");
  EXPECT_EQ(shows(a, "sonderspiele"), "___0");
}

struct Case {
  double State::*counter;
  const char* display;
  double value;
  const char* text;  // highest place first, '_' empty
};

// Digits fill the places from the right, and those beyond the highest place are cut: 123456 reads
// 23456 in five places. The coin store pads with zeros, the others leave unused places empty, and
// a credit of 0 reads 000. A minus sign takes a place but shows nothing, so -40 in the coin store
// reads 00_40.
TEST(DigitDisplays, EachDisplayReadsItsValueByTheRulesOfItsPlaces) {
  const Case cases[] = {
      {&State::muenzspeicher, "muenzspeicher", 0, "00000"},
      {&State::muenzspeicher, "muenzspeicher", 400, "00400"},
      {&State::muenzspeicher, "muenzspeicher", 15000, "15000"},
      {&State::muenzspeicher, "muenzspeicher", 123456, "23456"},
      {&State::muenzspeicher, "muenzspeicher", -40, "00_40"},
      {&State::sonderspiele, "sonderspiele", 0, "___0"},
      {&State::sonderspiele, "sonderspiele", 7, "___7"},
      {&State::sonderspiele, "sonderspiele", 12345, "2345"},
      {&State::sonderspiele, "sonderspiele", -3, "___3"},
      {&State::coins, "coins", 0, "_________000"},
      {&State::coins, "coins", 5, "___________5"},
      {&State::coins, "coins", 60, "__________60"},
      {&State::coins, "coins", 1000, "________1000"},
      {&State::coins, "coins", -250, "_________250"},
      {&State::coins, "coins", 1234567890123, "234567890123"},
      // values that play never makes: a fraction leaves the place of its point empty
      {&State::coins, "coins", 12.5, "________12_5"},
      {&State::coins, "coins", 1e21, "000000000000"},
      {&State::coins, "coins", std::numeric_limits<double>::infinity(), "____________"},
  };
  HeadlessMachine m;
  ASSERT_TRUE(m.runUntil(6));
  Automat& a = m.automat();
  for (const Case& c : cases) {
    // The counters hold their value with kMoneyBias added, so a test has to add it as well; the
    // displays show the value without it.
    a.*c.counter = c.value + kMoneyBias;
    // Redraws at once, without waiting for the timer, and covers all three displays.
    d_coin(a);
    EXPECT_EQ(shows(a, c.display), c.text) << c.display << " " << c.value;
  }
}

TEST(DigitDisplays, ARedrawLeavesNoGlyphOfAnEarlierOneShown) {
  HeadlessMachine m;
  ASSERT_TRUE(m.runUntil(6));
  Automat& a = m.automat();
  a.coins = 1000 + kMoneyBias;
  d_coin(a);
  // Going from 1000 to 980 loses a digit, so the 1 in place 4 must be hidden and not just left
  // undrawn.
  a.coins = 980 + kMoneyBias;
  d_coin(a);
  EXPECT_EQ(shows(a, "coins"), "_________980");
  a.coins = 0 + kMoneyBias;
  d_coin(a);
  EXPECT_EQ(shows(a, "coins"), "_________000");
  a.coins = 7 + kMoneyBias;
  d_coin(a);
  EXPECT_EQ(shows(a, "coins"), "___________7");
  // the shown pictures stand at the display's row, one a place
  int shown = 0;
  for (PicId p : a.digitGlyphs.pictures) shown += a.scene.picture(p).y != -9113;
  // The coin store fills its 5 places even with leading zeros, special games show one 0 and the
  // credit one 7.
  EXPECT_EQ(shown, 5 + 1 + 1);
}

TEST(DigitDisplays, EveryPlaceStandsAtItsXOnItsDisplaysRow) {
  struct Display {
    double State::*counter;
    double value;  // fills every place
    double rowY;
    std::vector<double> x;  // place 1 first
  };
  const Display displays[] = {
      {&State::muenzspeicher, 88888, 17, {370, 358, 339, 320, 301}},
      {&State::sonderspiele, 8888, 17, {246, 227, 208, 189}},
      {&State::coins, 888888888888, 13, {622, 610, 590, 572, 554, 536, 518, 500, 482, 464, 446, 428}},
  };
  HeadlessMachine m;
  ASSERT_TRUE(m.runUntil(6));
  Automat& a = m.automat();
  // All three counters are set before a single redraw, and every digit is an 8, so exactly one
  // glyph of each ten should stand on the row.
  for (const Display& d : displays) a.*d.counter = d.value + kMoneyBias;
  d_coin(a);
  std::size_t glyph = 0;
  for (const Display& d : displays)
    for (std::size_t place = 0; place < d.x.size(); ++place, glyph += 10)
      for (int digit = 0; digit <= 9; ++digit) {
        const Picture& p = a.scene.picture(a.digitGlyphs.pictures[glyph + static_cast<std::size_t>(digit)]);
        EXPECT_EQ(p.x, d.x[place]) << symbolName(p.name);
        EXPECT_EQ(p.y, digit == 8 ? d.rowY : -9113) << symbolName(p.name);
      }
  // Confirms that the tables above cover every glyph: 50 + 40 + 120.
  EXPECT_EQ(glyph, 210u);
}

TEST(DigitDisplays, TheRefreshFollowsAChangeWithinOneInterval) {
  HeadlessMachine m;
  ASSERT_TRUE(m.runUntil(6));
  Automat& a = m.automat();
  // These ticks take the clock past the first redraw at 320 ms, so the change below meets a
  // display already drawn. A tick is 40 ms, so the next three span one interval of 120 ms and
  // include a redraw wherever they start.
  m.ticks(3);
  a.sonderspiele = 12 + kMoneyBias;
  m.ticks(3);
  EXPECT_EQ(shows(a, "sonderspiele"), "__12");
}

TEST(DigitDisplays, AnUnknownDisplayIsNone) {
  HeadlessMachine m;
  // An unknown name gives no text at all, while a known display whose glyphs are not made yet
  // gives a blank for each place.
  EXPECT_FALSE(display_text(m.automat(), "reels"));
  EXPECT_EQ(shows(m.automat(), "coins"), "____________");  // before step 4: nothing to show
}

}  // namespace
}  // namespace kwiba
