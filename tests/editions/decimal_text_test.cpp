// Numbers as the save sends them: plain decimals that read back as the same number.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "editions/decimal_text.hpp"

namespace kwiba {
namespace {

// Checks roundTripDecimal from two sides: a table pins the exact text for chosen doubles, and a
// second test parses the text back with std::from_chars and compares the numbers. A last test pins
// the words given for the infinities and for NaN.
TEST(DecimalText, WholeNumbersWithoutAPointFractionsWithThePlacesTheyNeedNeverAnExponent) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-1, "-1"},
      {100000, "100000"},     // 1000.00 in cents
      {1000000, "1000000"},   // 10000.00
      {10, "10"},             // 0.10
      {0.1, "0.1"},
      {2222.5, "2222.5"},
      {0.30000000000000004, "0.30000000000000004"},
      {1e-7, "0.0000001"},
      {9007199254740992.0, "9007199254740992"},  // 2^53
      {1e21, "1000000000000000000000"},
      {123456789012.25, "123456789012.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(roundTripDecimal(c.value), c.text) << c.text;
}

TEST(DecimalText, EveryFiniteNumberReadsBackExactly) {
  // The extremes stretch the text furthest: max() has 309 digits before the point, and
  // denorm_min() has over 300 zeros after it.
  const double values[] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                           std::numeric_limits<double>::denorm_min(), 1e308, -1e-300, 4711.000000000001};
  for (double v : values) {
    const std::string text = roundTripDecimal(v);
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    double back = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(ec, std::errc()) << text;
    // from_chars stops at the first character it cannot use and still reports success, so only the
    // end pointer shows that the whole text was read.
    EXPECT_EQ(end, text.data() + text.size()) << text;
    EXPECT_EQ(back, v) << text;
  }
}

TEST(DecimalText, NoFiniteNumberIsNoDecimal) {
  EXPECT_EQ(roundTripDecimal(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(roundTripDecimal(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(roundTripDecimal(std::nan("")), "nan");
}

}  // namespace
}  // namespace kwiba
