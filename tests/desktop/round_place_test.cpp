// The renderer's rounding of places lands on the pixel std::lround picks, halves and the doubles next to
// them included, so that a frame is drawn where it was always drawn.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/round_place.hpp"

namespace kwiba::sdl {
namespace {

TEST(RoundPlaceTest, LandsWhereLroundDoes) {
  const double below = std::nextafter(0.5, 0.0);
  for (const double v : {0.0, -0.0, 0.5, -0.5, below, -below, 1.5, -1.5, 2.5, -2.5, 639.5, 899.49999999999989, -7.5,
                         1e-300, 4503599627370495.5 / 4194304, 2147483646.5, -2147483647.5})
    EXPECT_EQ(roundPlace(v), static_cast<int>(std::lround(v))) << v;
  // places as the renderer makes them: stage positions times a scale plus an offset
  for (int i = -4000; i < 4000; ++i) {
    const double v = i * 0.125 * (640.0 / 1080.0) + 0.3;
    ASSERT_EQ(roundPlace(v), static_cast<int>(std::lround(v))) << v;
  }
}

}  // namespace
}  // namespace kwiba::sdl
