#pragma once
// A machine that has started up and stands at round_top, with helpers to feed it reel stops.

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "assets/sounds.hpp"
#include "base_game/reels.hpp"
#include "console/machine.hpp"

namespace kwiba::testing {

// The random value that stops a reel at position p.
inline double stopValue(int p) { return p / 24.0; }

// A stop position whose win rows show `upper` (row 3) and, unless empty, `lower` (row 4).
inline int stopShowing(const Strip& strip, std::string_view upper, std::string_view lower = {}) {
  for (int p = 0; p < 24; ++p)
    if (strip[static_cast<std::size_t>((p + 2) % 24)] == upper && (lower.empty() || strip[static_cast<std::size_t>((p + 3) % 24)] == lower))
      return p;
  ADD_FAILURE() << "no stop shows " << upper << " over " << lower;
  return 0;
}

inline bool contains(const std::vector<int>& steps, int step) { return std::find(steps.begin(), steps.end(), step) != steps.end(); }

inline std::vector<assets::Sound> played(HeadlessMachine& m) {
  std::vector<assets::Sound> out;
  for (const auto& e : m.sounds.take())
    if (e.sound >= 0) out.push_back(static_cast<assets::Sound>(e.sound));
  return out;
}

class BaseGame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m.runUntil(30, 100));
    m.sounds.take();
  }
  Automat& a() { return m.automat(); }
  // Stops for the next game, in the order the reels are drawn: left, right, middle.
  void queueStops(int left, int right, int middle) {
    for (int p : {left, right, middle}) m.random.queue(stopValue(p));
  }
  // Ticks until the step is entered; the ticks that took.
  long ticksUntil(int step, long max = 5000) {
    const auto before = a().ticks();
    EXPECT_TRUE(m.runUntil(step, max)) << "step " << step << " not reached";
    return static_cast<long>(a().ticks() - before);
  }
  const std::vector<int>& entered() { return a().enteredSteps(); }

  HeadlessMachine m;
};

}  // namespace kwiba::testing
