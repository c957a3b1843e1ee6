// A stop of all sounds: a channel ramps to silence over its fade instead of halting in mid-wave.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/sdl/stop_fade.hpp"

namespace kwiba::sdl {
namespace {

// Feeds a fade blocks of constant full-level stereo, so that each change in a sample comes from
// the fade's gain alone. A fade leaves blocks as they are until start(), then carries its ramp
// from one apply() to the next, and reset() brings back full gain.
constexpr int kRamp = 441;  // 10 ms at 44.1 kHz

std::vector<std::int16_t> fullScaleStereo(int frames) { return std::vector<std::int16_t>(static_cast<std::size_t>(frames) * 2, 30000); }

TEST(StopFade, PlaysUntouchedUntilStarted) {
  StopFade fade(kRamp);
  auto block = fullScaleStereo(1024);
  fade.apply(block.data(), 1024, 2);
  EXPECT_EQ(block, fullScaleStereo(1024));
}

TEST(StopFade, RampsToSilenceWithinItsFramesAcrossBlocksWithoutAStep) {
  // 1024 frames hold the whole ramp in one block, 100 end it inside the fifth, and 1 carries it
  // over at every frame.
  for (int blockFrames : {1024, 100, 1}) {
    SCOPED_TRACE(blockFrames);
    StopFade fade(kRamp);
    fade.start();
    std::vector<std::int16_t> out;
    for (int played = 0; played < 2 * kRamp; played += blockFrames) {
      auto block = fullScaleStereo(blockFrames);
      fade.apply(block.data(), blockFrames, 2);
      out.insert(out.end(), block.begin(), block.end());
    }
    int previous = 30000;
    for (std::size_t f = 0; f < out.size() / 2; ++f) {
      EXPECT_EQ(out[2 * f], out[2 * f + 1]);
      // An even ramp falls 30000 / 441, about 68, a frame; the bound is 69.
      EXPECT_LE(std::abs(out[2 * f] - previous), 30000 / kRamp + 1) << f;
      // Frame 440 is the 441st, so the ramp's last frame is already silent.
      if (f + 1 >= kRamp) {
        EXPECT_EQ(out[2 * f], 0) << f;
      }
      previous = out[2 * f];
    }
  }
}

TEST(StopFade, AResetChannelPlaysAtFullGainAgain) {
  StopFade fade(kRamp);
  fade.start();
  // Exactly the ramp's length, so the fade has run out before the reset.
  auto first = fullScaleStereo(kRamp);
  fade.apply(first.data(), kRamp, 2);
  fade.reset();
  auto again = fullScaleStereo(64);
  fade.apply(again.data(), 64, 2);
  EXPECT_EQ(again, fullScaleStereo(64));
}

}  // namespace
}  // namespace kwiba::sdl
