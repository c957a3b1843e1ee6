#pragma once
// The fade of one mixer channel when every sound is stopped: a halt in mid-wave clicks, so the channel
// ramps to silence over a few milliseconds and plays silence until the mixer expires it.

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace kwiba::sdl {

class StopFade {
 public:
  explicit StopFade(int rampFrames) : ramp_(std::max(1, rampFrames)) {}

  // Any thread: the next block the mixer hands over starts the ramp.
  void start() { requested_.store(true, std::memory_order_release); }
  // Only while the channel plays nothing.
  void reset() {
    requested_.store(false, std::memory_order_relaxed);
    done_ = 0;
  }

  // The mixer's thread: scales a block of interleaved samples.
  void apply(std::int16_t* samples, int frames, int channels) {
    if (!requested_.load(std::memory_order_acquire)) return;
    for (int f = 0; f < frames; ++f) {
      const double gain = done_ >= ramp_ ? 0.0 : 1.0 - static_cast<double>(done_ + 1) / ramp_;
      if (done_ < ramp_) ++done_;
      for (int c = 0; c < channels; ++c) {
        std::int16_t& s = samples[f * channels + c];
        s = static_cast<std::int16_t>(s * gain);
      }
    }
  }

 private:
  const int ramp_;
  std::atomic<bool> requested_{false};
  int done_ = 0;  // frames of the ramp played
};

}  // namespace kwiba::sdl
