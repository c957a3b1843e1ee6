#include "platform/sdl/audio/synth.hpp"

#include <stk/Envelope.h>
#include <stk/FreeVerb.h>
#include <stk/PoleZero.h>
#include <stk/Stk.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/sdl/audio/recipes.hpp"
#include "platform/sdl/audio/voices.hpp"

namespace kwiba::audio {
namespace {

// Each family's loudness (gated mean square, dB of full scale) and the peak it may reach, so that the
// stacks the machine starts at once stay below full scale at vol 100: five coin sounds a tick apart, a
// win over a rung sound, the jackpot sound over coins.
struct Level {
  double loudness;
  double ceiling;
};

Level level(Family f) {
  switch (f) {
    case Family::top_win: return {-13, 0.55};
    case Family::feature: return {-16, 0.5};
    case Family::rung: return {-19, 0.36};
    case Family::coin: return {-24, 0.2};
  }
  return {-24, 0.2};
}

constexpr double kEdgeFade = 0.015;  // seconds, the end of every sound ramps to silence
constexpr std::size_t kCancelCheckEvery = 4096;  // samples: a few milliseconds of reverb

// Mean square over 400 ms blocks every 100 ms, the blocks 10 dB below the mean left out, so a sound's
// pauses and tail do not count; a sound shorter than a block is one block.
double loudnessDb(const std::vector<double>& x, int rate) {
  const std::size_t block = std::min(x.size(), static_cast<std::size_t>(rate * 4 / 10));
  const std::size_t hop = std::max<std::size_t>(1, static_cast<std::size_t>(rate / 10));
  std::vector<double> powers;
  for (std::size_t start = 0; start + block <= x.size(); start += hop) {
    double sum = 0;
    for (std::size_t i = start; i < start + block; ++i) sum += x[i] * x[i];
    powers.push_back(sum / static_cast<double>(block));
  }
  double mean = 0;
  for (double p : powers) mean += p;
  mean /= static_cast<double>(std::max<std::size_t>(1, powers.size()));
  double gated = 0;
  int count = 0;
  for (double p : powers)
    if (p >= mean / 10) {
      gated += p;
      ++count;
    }
  return count > 0 && gated > 0 ? 10 * std::log10(gated / count) : -200;
}

}  // namespace

std::vector<std::int16_t> synthesizeSound(std::string_view name, int sampleRate, const std::atomic<bool>* cancel) {
  const Recipe r = recipe(name);
  if (r.notes.empty() || sampleRate <= 0) return {};
  auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
  stk::Stk::setSampleRate(sampleRate);
  stk::Stk::showWarnings(false);
  std::vector<double> mix(static_cast<std::size_t>(std::lround(r.length * sampleRate)), 0.0);
  try {
    for (const Note& note : r.notes) {
      if (cancelled()) return {};
      addNote(note, sampleRate, mix);
    }
  } catch (stk::StkError& e) {
    throw std::runtime_error("the synthesis library cannot make " + std::string(name) + " (rawwaves in " +
                             stk::Stk::rawwavePath() + "): " + e.getMessage());
  }
  stk::FreeVerb reverb;
  reverb.setRoomSize(0.55);
  reverb.setDamping(0.6);
  reverb.setEffectMix(r.reverb);
  stk::PoleZero dcBlock;
  dcBlock.setBlockZero(0.995);
  for (std::size_t i = 0; i < mix.size(); ++i) {
    if (i % kCancelCheckEvery == 0 && cancelled()) return {};
    mix[i] = dcBlock.tick(r.reverb > 0 ? reverb.tick(mix[i], mix[i], 0) : mix[i]);
  }

  const Level lv = level(r.family);
  const double gain = std::pow(10.0, (lv.loudness - loudnessDb(mix, sampleRate)) / 20);
  // The loud sounds keep their loudness and round their peaks off just under the ceiling.
  stk::Envelope edge;  // its ramp time is taken over the distance to the target, so it is set after it
  edge.setValue(1.0);
  const auto fadeAt = mix.size() - std::min(mix.size(), static_cast<std::size_t>(std::lround(kEdgeFade * sampleRate)) + 1);
  std::vector<std::int16_t> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) {
    if (i == fadeAt) {
      edge.setTarget(0.0);
      edge.setTime(kEdgeFade);
    }
    const double v = lv.ceiling * std::tanh(mix[i] * gain / lv.ceiling) * edge.tick();
    out[i] = static_cast<std::int16_t>(std::lround(v * 32767));
  }
  return out;
}

}  // namespace kwiba::audio
