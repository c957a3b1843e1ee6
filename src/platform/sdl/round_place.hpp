#pragma once
// Rounds as static_cast<int>(std::lround(v)) does, half away from zero, without the library call: the
// renderer rounds two places for every picture of every frame.

#include <cmath>

namespace kwiba::sdl {

inline int roundPlace(double v) {
  if (!(v > -2147483648.0 && v < 2147483647.0)) return static_cast<int>(std::lround(v));  // NaN too
  const auto whole = static_cast<long>(v);       // toward zero
  const double rest = v - static_cast<double>(whole);  // exact below 2^52
  return static_cast<int>(whole + (rest >= 0.5) - (rest <= -0.5));
}

}  // namespace kwiba::sdl
