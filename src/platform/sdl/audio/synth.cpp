#include "platform/sdl/audio/synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace kwiba::audio {
namespace {

enum class Wave { sine, triangle, square, saw, noise, bell };

// One voice of a recipe: a tone or a noise that sweeps from f0 to f1 over its duration.
struct Tone {
  double at, dur;     // seconds
  Wave wave;
  double f0, f1;      // Hz (for noise: the cut-off of its low-pass)
  double amp;
  double attack = 0.004, release = 0.02;
  double damp = 0;    // exponential decay per second
  double vibrato = 0; // depth in semitones at 6 Hz
};

using Recipe = std::vector<Tone>;

double note(double semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A run of notes of one wave, each `step` seconds after the last.
void run(Recipe& r, double at, double step, double dur, Wave w, std::initializer_list<double> semis, double amp,
         double damp = 0) {
  for (double s : semis) {
    if (!std::isnan(s)) r.push_back({at, dur, w, note(s), note(s), amp, 0.004, 0.03, damp});
    at += step;
  }
}

constexpr double kRest = NAN;

// The rung tones climb by whole tones; the second sound of a rung is brighter, a fifth above.
Recipe rung(int n, bool second) {
  const double semis = -5 + (n - 1) * 2;
  Recipe r;
  if (!second) {
    r.push_back({0, 0.13, Wave::triangle, note(semis), note(semis), 0.9, 0.003, 0.04});
    r.push_back({0, 0.13, Wave::sine, note(semis + 12), note(semis + 12), 0.25, 0.003, 0.04});
  } else {
    r.push_back({0, 0.14, Wave::square, note(semis + 7), note(semis + 7), 0.5, 0.002, 0.05, 6});
    r.push_back({0, 0.14, Wave::bell, note(semis + 19), note(semis + 19), 0.35, 0.001, 0.05, 12});
  }
  return r;
}

using Builder = std::function<Recipe()>;

struct Entry {
  std::string_view name;
  Builder build;
};

const std::vector<Entry>& recipes() {
  static const std::vector<Entry> table = {
      // the reels
      {"walzen_start", [] {
         Recipe r;
         r.push_back({0, 0.75, Wave::noise, 900, 2400, 0.35, 0.06, 0.2});
         r.push_back({0, 0.75, Wave::saw, 55, 140, 0.45, 0.08, 0.2, 0, 0.4});
         r.push_back({0, 0.05, Wave::noise, 5000, 5000, 0.6, 0.001, 0.03});
         return r;
       }},
      {"walzen_stop", [] {
         Recipe r;
         r.push_back({0, 0.16, Wave::sine, 130, 55, 1.0, 0.001, 0.05, 14});
         r.push_back({0, 0.03, Wave::noise, 3500, 3500, 0.7, 0.001, 0.02});
         return r;
       }},
      {"walzenstep", [] {
         Recipe r;
         r.push_back({0, 0.09, Wave::sine, 220, 90, 0.9, 0.001, 0.03, 20});
         r.push_back({0, 0.02, Wave::noise, 6000, 6000, 0.6, 0.001, 0.01});
         r.push_back({0.1, 0.09, Wave::sine, 200, 80, 0.7, 0.001, 0.03, 20});
         return r;
       }},
      // money
      {"snd_coins", [] {
         Recipe r;
         r.push_back({0, 0.16, Wave::bell, 2637, 2637, 0.7, 0.001, 0.04, 22});
         r.push_back({0.045, 0.14, Wave::bell, 3520, 3520, 0.5, 0.001, 0.04, 26});
         return r;
       }},
      {"nehmen", [] {
         Recipe r;
         run(r, 0, 0.07, 0.12, Wave::square, {10, 17}, 0.5, 8);
         return r;
       }},
      {"nehmen_sonder", [] {
         Recipe r;
         run(r, 0, 0.11, 0.16, Wave::bell, {27, 31, 34}, 0.6, 10);
         return r;
       }},
      {"snd_sonderspiele", [] {
         Recipe r;
         r.push_back({0, 0.16, Wave::bell, note(31), note(31), 0.7, 0.001, 0.04, 16});
         r.push_back({0, 0.16, Wave::sine, note(19), note(24), 0.3, 0.002, 0.04, 10});
         return r;
       }},
      {"sonderspiele_win_4euro", [] {
         Recipe r;
         run(r, 0, 0.1, 0.12, Wave::square, {3, 7, 10, 15}, 0.45, 4);
         for (double s : {3.0, 7.0, 10.0, 15.0}) r.push_back({0.42, 0.5, Wave::triangle, note(s), note(s), 0.35, 0.005, 0.2, 2});
         return r;
       }},
      // the risk
      {"win", [] {
         Recipe r;
         run(r, 0, 0.075, 0.1, Wave::square, {3, 7, 10, 15, 19}, 0.45, 6);
         r.push_back({0.37, 0.25, Wave::bell, note(27), note(27), 0.5, 0.001, 0.08, 8});
         return r;
       }},
      {"verloren", [] {
         Recipe r;
         r.push_back({0, 0.22, Wave::saw, note(-2), note(-4), 0.45, 0.01, 0.05, 0, 0.3});
         r.push_back({0.22, 0.22, Wave::saw, note(-5), note(-7), 0.45, 0.01, 0.05, 0, 0.3});
         r.push_back({0.44, 0.45, Wave::saw, note(-8), note(-14), 0.45, 0.01, 0.2, 1, 0.5});
         return r;
       }},
      // the draws
      {"aussp_unten", [] {
         Recipe r;
         for (int i = 0; i < 12; ++i)
           r.push_back({i * 0.065, 0.04, Wave::square, note(i % 2 ? 5 : 0), note(i % 2 ? 5 : 0), 0.35, 0.002, 0.015});
         return r;
       }},
      {"aussp_unten_treffer", [] {
         Recipe r;
         r.push_back({0, 0.3, Wave::bell, note(12), note(12), 0.7, 0.001, 0.1, 6});
         r.push_back({0.16, 0.4, Wave::bell, note(7), note(7), 0.6, 0.001, 0.15, 5});
         return r;
       }},
      {"START_melodie", [] {
         Recipe r;
         run(r, 0, 0.14, 0.13, Wave::square, {3, 7, 10, 7, 12, 10, 15, kRest, 15, 19, 22}, 0.4, 3);
         run(r, 0, 0.56, 0.5, Wave::triangle, {-9, -5, -2}, 0.35, 1);
         r.push_back({1.54, 0.6, Wave::triangle, note(-9), note(-9), 0.35, 0.005, 0.2, 1.5});
         return r;
       }},
      {"START_ausspielung", [] {
         Recipe r;
         run(r, 0, 0.09, 0.07, Wave::triangle, {15, 19, 22, 19}, 0.55, 10);
         return r;
       }},
      {"treffer", [] {
         Recipe r;
         for (double s : {15.0, 19.0, 22.0, 27.0}) r.push_back({0, 0.55, Wave::bell, note(s), note(s), 0.35, 0.001, 0.15, 5});
         return r;
       }},
      {"warten_ausspielung_gross", [] {
         Recipe r;
         r.push_back({0, 0.22, Wave::triangle, note(-14), note(-14), 0.6, 0.01, 0.05, 0, 0.2});
         r.push_back({0.25, 0.22, Wave::triangle, note(-13), note(-13), 0.6, 0.01, 0.05, 0, 0.2});
         r.push_back({0, 0.47, Wave::sine, note(-2), note(-1), 0.2, 0.1, 0.1, 0, 0.5});
         return r;
       }},
      {"aussp_gross", [] {
         Recipe r;
         run(r, 0, 0.045, 0.06, Wave::square, {0, 4, 7, 12, 16, 19, 24, 28}, 0.35, 12);
         return r;
       }},
      {"warten_sonderspiele", [] {
         Recipe r;
         run(r, 0, 0.2, 0.35, Wave::bell, {19, 15, 22, 19}, 0.45, 5);
         return r;
       }},
      // the star ring
      {"kwiba_risiko_50g", [] {
         Recipe r;
         r.push_back({0, 0.8, Wave::sine, note(0), note(24), 0.5, 0.02, 0.2, 0, 1.2});
         r.push_back({0, 0.8, Wave::triangle, note(7), note(31), 0.3, 0.02, 0.2, 0, 1.2});
         for (int i = 0; i < 6; ++i) r.push_back({0.1 + i * 0.11, 0.12, Wave::bell, note(27 + 2 * i), note(27 + 2 * i), 0.25, 0.001, 0.04, 14});
         return r;
       }},
      {"kwiba_risiko_aus", [] {
         Recipe r;
         r.push_back({0, 0.6, Wave::triangle, note(19), note(-5), 0.6, 0.01, 0.15, 0, 0.8});
         r.push_back({0, 0.6, Wave::sine, note(12), note(-12), 0.3, 0.01, 0.15});
         return r;
       }},
      // top wins
      {"jackpot_erhoehen", [] {
         Recipe r;
         run(r, 0, 0.16, 0.2, Wave::bell, {12, 16, 19, 24}, 0.55, 6);
         return r;
       }},
      {"jackpot_win_101010", [] {
         Recipe r;
         run(r, 0, 0.12, 0.11, Wave::square, {3, 3, 3, 10, kRest, 8, 10, 15}, 0.4, 3);
         for (int i = 0; i < 10; ++i) r.push_back({1.0 + i * 0.06, 0.06, Wave::square, note(i % 2 ? 19 : 22), note(i % 2 ? 19 : 22), 0.3, 0.002, 0.02});
         for (double s : {3.0, 7.0, 10.0, 15.0}) r.push_back({1.6, 0.7, Wave::triangle, note(s), note(s), 0.3, 0.005, 0.3, 1.5});
         return r;
       }},
      {"vollbild_krone_s", [] {
         Recipe r;
         r.push_back({0, 0.9, Wave::saw, note(-9), note(15), 0.3, 0.02, 0.1, 0, 0.3});
         for (int i = 0; i < 10; ++i) r.push_back({0.2 + i * 0.08, 0.2, Wave::bell, note(22 + (i * 5) % 12), note(22 + (i * 5) % 12), 0.25, 0.001, 0.05, 10});
         for (double s : {3.0, 10.0, 15.0, 19.0}) r.push_back({0.9, 0.6, Wave::square, note(s), note(s), 0.18, 0.005, 0.3, 2, 0.15});
         return r;
       }},
      {"spielpause_warnung", [] {
         Recipe r;
         r.push_back({0, 0.18, Wave::square, 880, 880, 0.55, 0.004, 0.02});
         r.push_back({0.28, 0.18, Wave::square, 880, 880, 0.55, 0.004, 0.02});
         r.push_back({0.56, 0.3, Wave::square, 660, 660, 0.55, 0.004, 0.06});
         return r;
       }},
  };
  return table;
}

Recipe recipe(std::string_view name) {
  for (const auto& e : recipes())
    if (e.name == name) return e.build();
  // the rung sounds: risiko_N_VALUE and risiko_N_VALUEb
  if (name.size() > 8 && name.substr(0, 7) == "risiko_" && name[7] >= '1' && name[7] <= '9' && name[8] == '_')
    return rung(name[7] - '0', name.back() == 'b');
  return {};
}

double oscillator(Wave w, double phase, std::uint32_t& noiseState) {
  const double p = phase - std::floor(phase);
  switch (w) {
    case Wave::sine: return std::sin(2 * M_PI * p);
    case Wave::triangle: return 4 * std::abs(p - 0.5) - 1;
    case Wave::square: return std::tanh(4 * std::sin(2 * M_PI * p));  // rounded edges, less harsh
    case Wave::saw: return 2 * p - 1;
    case Wave::bell:  // a struck metal: inharmonic partials
      return std::sin(2 * M_PI * p) * 0.6 + std::sin(2 * M_PI * p * 2.76) * 0.3 + std::sin(2 * M_PI * p * 5.4) * 0.1;
    case Wave::noise:
      noiseState = noiseState * 1664525u + 1013904223u;
      return (noiseState >> 8) / static_cast<double>(1u << 24) * 2 - 1;
  }
  return 0;
}

}  // namespace

std::vector<std::int16_t> synthesizeSound(std::string_view name, int sampleRate) {
  const Recipe r = recipe(name);
  if (r.empty() || sampleRate <= 0) return {};
  double length = 0;
  for (const Tone& t : r) length = std::max(length, t.at + t.dur);
  std::vector<double> mix(static_cast<std::size_t>(length * sampleRate) + 1, 0.0);
  std::uint32_t noiseState = 0x2545F491u ^ static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
  for (const Tone& t : r) {
    const std::size_t first = static_cast<std::size_t>(t.at * sampleRate);
    const std::size_t count = static_cast<std::size_t>(t.dur * sampleRate);
    double phase = 0, lowpass = 0;
    // the sweep and the decay step by a constant factor a sample
    const double sweep = count > 0 ? std::pow(t.f1 / t.f0, 1.0 / static_cast<double>(count)) : 1.0;
    const double decay = std::exp(-t.damp / sampleRate);
    const double cutoffK = 1 - std::exp(-2 * M_PI * t.f0 / sampleRate);
    double f = t.f0, damping = 1.0;
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i, f *= sweep, damping *= decay) {
      const double time = static_cast<double>(i) / sampleRate;
      double v;
      if (t.wave == Wave::noise) {
        const double raw = oscillator(Wave::noise, 0, noiseState);
        const double k = t.f1 == t.f0 ? cutoffK : 1 - std::exp(-2 * M_PI * f / sampleRate);
        lowpass += k * (raw - lowpass);
        v = lowpass * 1.8;
      } else {
        double fi = f;
        if (t.vibrato > 0) fi *= std::pow(2.0, t.vibrato / 12 * std::sin(2 * M_PI * 6 * time));
        phase += fi / sampleRate;
        v = oscillator(t.wave, phase, noiseState);
      }
      const double env = std::min(1.0, time / t.attack) * std::min(1.0, (t.dur - time) / t.release) * damping;
      mix[first + i] += v * env * t.amp;
    }
  }
  // Level the sounds: no peak above 90 % of full scale, and the loud ones brought down to one loudness.
  double peak = 0, power = 0;
  for (double v : mix) {
    peak = std::max(peak, std::abs(v));
    power += v * v;
  }
  const double rms = std::sqrt(power / static_cast<double>(mix.size()));
  const double gain = peak > 0 ? std::min(0.9 * 32767 / peak, 10000 / rms) : 0;
  std::vector<std::int16_t> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<std::int16_t>(std::lround(mix[i] * gain));
  return out;
}

}  // namespace kwiba::audio
