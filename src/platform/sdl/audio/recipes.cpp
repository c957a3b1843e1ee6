#include "platform/sdl/audio/recipes.hpp"

#include <cmath>
#include <functional>
#include <initializer_list>

namespace kwiba::audio {
namespace {

constexpr double kTick = 1.0 / 25;

double n(double semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

Note tone(double at, double dur, Voice v, double semis, double amp) { return {at, dur, v, n(semis), n(semis), amp}; }

// A run of notes of one voice, each `step` seconds after the last.
void run(Recipe& r, double at, double step, double dur, Voice v, std::initializer_list<double> semis, double amp) {
  for (double s : semis) {
    r.notes.push_back(tone(at, dur, v, s, amp));
    at += step;
  }
}

void chord(Recipe& r, double at, double dur, Voice v, std::initializer_list<double> semis, double amp) {
  for (double s : semis) r.notes.push_back(tone(at, dur, v, s, amp));
}

// Rung n's plain sound climbs by whole tones from E4; its second sound lies a fourth below on the darker
// marimba, so the zero half answers the up half from below and a climb rises from rung 1's second sound.
Recipe rung(int stage, bool second) {
  const double semis = -5 + 2 * (stage - 1);
  Recipe r{0.22, Family::rung, 0.08, {}};
  if (second) {
    r.notes.push_back(tone(0, 0.16, Voice::marimba, semis - 5, 0.9));
    r.notes.push_back(tone(0, 0.16, Voice::sine, semis - 5, 0.25));
  } else {
    r.notes.push_back(tone(0, 0.16, Voice::vibraphone, semis, 0.9));
    r.notes.push_back(tone(0, 0.16, Voice::sine, semis, 0.25));
  }
  return r;
}

// The crown show's 577 ticks: a bell figure over a chord that changes every 64 ticks, a pad and a bass
// that swell, and the last chord held to the show's end.
Recipe crownShow() {
  Recipe r{577 * kTick, Family::top_win, 0.22, {}};
  const double bar = 64 * kTick;
  constexpr double kChords[4][3] = {{3, 7, 10}, {8, 12, 15}, {10, 14, 17}, {3, 7, 10}};
  for (int b = 0; b < 9; ++b) {
    const auto& c = kChords[b % 4];
    const double at = b * bar;
    const double swell = 0.45 + 0.06 * b;
    for (int k = 0; k < 16; ++k) {
      const double s = c[k % 3] + 12 * ((k / 3) % 2) + 12;
      r.notes.push_back(tone(at + k * 4 * kTick, 0.14, Voice::tube_bell, s, 0.35 * swell));
    }
    for (double s : c) r.notes.push_back(tone(at, bar - 0.05, Voice::saw, s - 12, 0.16 * swell));
    r.notes.push_back(tone(at, bar - 0.05, Voice::square, c[0] - 24, 0.25 * swell));
  }
  const double last = 9 * bar;
  chord(r, last, r.length - last - 0.1, Voice::saw, {3 - 12, 7 - 12, 10 - 12, 15 - 12}, 0.22);
  chord(r, last, 0.9, Voice::tube_bell, {15, 19, 22, 27}, 0.4);
  r.notes.push_back(tone(last, r.length - last - 0.1, Voice::square, 3 - 24, 0.3));
  return r;
}

// The START draw's running light, one lamp a tick over a 65-tick pass: a marimba note every other lamp.
Recipe startChase() {
  Recipe r{65 * kTick, Family::feature, 0.1, {}};
  constexpr double kFigure[] = {15, 19, 22, 27, 22, 19};
  for (int k = 0; k < 32; ++k) r.notes.push_back(tone(k * 2 * kTick, 0.07, Voice::marimba, kFigure[k % 6], 0.8));
  return r;
}

// The big draw's wait, a round of 77 ticks: the thirteen blinks of the draw lamps, every six ticks from
// the third, each a vibraphone note over a low pulse.
Recipe bigDrawWait() {
  Recipe r{77 * kTick, Family::feature, 0.18, {}};
  constexpr double kFigure[] = {-2, 2, 5, 2};
  for (int k = 0; k < 13; ++k) {
    const double at = (3 + 6 * k) * kTick;
    r.notes.push_back(tone(at, 0.2, Voice::vibraphone, kFigure[k % 4] + 12, 0.7));
    r.notes.push_back(tone(at, 0.18, Voice::sine, kFigure[k % 4] - 12, 0.5));
  }
  return r;
}

// The big draw's running light, a third of its 58 passes of three ticks: a square note every pass.
Recipe bigDrawChase() {
  Recipe r{58 * kTick, Family::feature, 0.1, {}};
  constexpr double kFigure[] = {0, 4, 7, 12, 16, 19, 24, 19, 16, 12, 7, 4};
  for (int k = 0; k < 19; ++k) r.notes.push_back(tone(k * 3 * kTick, 0.08, Voice::square, kFigure[k % 12], 0.45));
  return r;
}

// The star ring's fifteen blinks, every four ticks, under a rising sweep.
Recipe starRing() {
  Recipe r{2.3, Family::feature, 0.2, {}};
  r.notes.push_back({0, 2.2, Voice::sine, n(-12), n(12), 0.4});
  r.notes.push_back({0, 2.2, Voice::saw, n(-5), n(19), 0.12});
  for (int k = 0; k < 14; ++k) r.notes.push_back(tone(0.04 + k * 4 * kTick, 0.12, Voice::tube_bell, 19 + k, 0.35));
  return r;
}

using Builder = std::function<Recipe()>;

struct Entry {
  std::string_view name;
  Builder build;
};

// Never destroyed: a renderer still at work when the program exits keeps reading it.
const std::vector<Entry>& table() {
  static const auto& entries = *new std::vector<Entry>{
      // the reels
      {"walzen_start", [] {
         Recipe r{0.75, Family::coin, 0.0, {}};
         r.notes.push_back({0, 0.7, Voice::saw, 70, 160, 0.6});
         r.notes.push_back({0, 0.7, Voice::noise, 900, 2400, 0.5});
         r.notes.push_back({0, 0.04, Voice::wood, 900, 900, 0.8});
         return r;
       }},
      {"walzen_stop", [] {
         Recipe r{0.16, Family::coin, 0.0, {}};
         r.notes.push_back({0, 0.1, Voice::wood, 220, 220, 1.0});
         r.notes.push_back({0, 0.03, Voice::noise, 3500, 3500, 0.4});
         return r;
       }},
      {"walzenstep", [] {
         Recipe r{0.22, Family::coin, 0.0, {}};
         r.notes.push_back({0, 0.08, Voice::wood, 330, 330, 1.0});
         r.notes.push_back({0.1, 0.08, Voice::wood, 290, 290, 0.8});
         return r;
       }},
      // money: a bright metal clink; games: a round, lower chime
      {"snd_coins", [] {
         Recipe r{0.2, Family::coin, 0.05, {}};
         r.notes.push_back({0, 0.1, Voice::agogo, 2637, 2637, 0.9});
         r.notes.push_back({0.04, 0.1, Voice::agogo, 3520, 3520, 0.7});
         return r;
       }},
      {"snd_sonderspiele", [] {
         Recipe r{0.2, Family::coin, 0.05, {}};
         r.notes.push_back(tone(0, 0.08, Voice::e_piano, 7, 0.9));
         r.notes.push_back(tone(0.07, 0.1, Voice::e_piano, 12, 0.9));
         return r;
       }},
      {"nehmen", [] {
         Recipe r{0.2, Family::feature, 0.08, {}};
         run(r, 0, 0.07, 0.1, Voice::square, {10, 17}, 0.5);
         return r;
       }},
      {"nehmen_sonder", [] {
         Recipe r{0.4, Family::feature, 0.12, {}};
         run(r, 0, 0.1, 0.12, Voice::tube_bell, {15, 19, 22}, 0.7);
         return r;
       }},
      {"sonderspiele_win_4euro", [] {
         Recipe r{35 * kTick, Family::feature, 0.15, {}};
         run(r, 0, 0.1, 0.1, Voice::square, {3, 7, 10, 15}, 0.45);
         chord(r, 0.42, 0.8, Voice::vibraphone, {3, 7, 10, 15}, 0.5);
         chord(r, 0.42, 0.8, Voice::saw, {-9, -2}, 0.2);
         return r;
       }},
      // the risk: the win is over before the rung's next cycle starts its sound
      {"win", [] {
         Recipe r{0.28, Family::feature, 0.1, {}};
         run(r, 0, 0.05, 0.06, Voice::square, {3, 7, 10, 15}, 0.45);
         r.notes.push_back(tone(0.16, 0.08, Voice::tube_bell, 27, 0.6));
         return r;
       }},
      // the loss: a falling line over before the next game's spin, twelve ticks on in autoplay
      {"verloren", [] {
         Recipe r{0.48, Family::feature, 0.1, {}};
         r.notes.push_back({0, 0.11, Voice::saw, n(-2), n(-4), 0.6});
         r.notes.push_back({0.12, 0.11, Voice::saw, n(-5), n(-7), 0.6});
         r.notes.push_back({0.24, 0.2, Voice::saw, n(-8), n(-14), 0.6});
         return r;
       }},
      // the draws
      {"aussp_unten", [] {
         Recipe r{0.78, Family::feature, 0.08, {}};
         for (int k = 0; k < 12; ++k) r.notes.push_back(tone(k * 0.065, 0.05, Voice::marimba, k % 2 ? 17 : 12, 0.8));
         return r;
       }},
      {"aussp_unten_treffer", [] {
         Recipe r{0.28, Family::feature, 0.12, {}};
         r.notes.push_back(tone(0, 0.1, Voice::vibraphone, 12, 0.8));
         r.notes.push_back(tone(0.1, 0.12, Voice::vibraphone, 19, 0.7));
         return r;
       }},
      {"START_melodie", [] {
         Recipe r{80 * kTick, Family::feature, 0.15, {}};
         run(r, 0, 0.2, 0.16, Voice::square, {3, 7, 10, 7, 12, 10, 15, 15, 19, 22, 19, 15, 22, 27}, 0.35);
         run(r, 0, 0.8, 0.75, Voice::marimba, {-9, -5, -2, -9}, 0.7);
         chord(r, 2.8, 0.3, Voice::vibraphone, {15, 19, 22}, 0.4);
         return r;
       }},
      {"START_ausspielung", startChase},
      {"treffer", [] {
         Recipe r{0.48, Family::feature, 0.15, {}};
         chord(r, 0, 0.3, Voice::tube_bell, {15, 19, 22, 27}, 0.45);
         return r;
       }},
      {"warten_ausspielung_gross", bigDrawWait},
      {"aussp_gross", bigDrawChase},
      {"warten_sonderspiele", [] {
         Recipe r{3.2, Family::feature, 0.2, {}};
         run(r, 0, 0.4, 0.3, Voice::vibraphone, {19, 15, 22, 19, 17, 14, 19, 15}, 0.6);
         run(r, 0, 0.8, 0.7, Voice::marimba, {-5, -9, -7, -5}, 0.6);
         return r;
       }},
      // the star ring
      {"kwiba_risiko_50g", starRing},
      {"kwiba_risiko_aus", [] {
         Recipe r{0.5, Family::feature, 0.12, {}};
         r.notes.push_back({0, 0.45, Voice::saw, n(19), n(-5), 0.4});
         r.notes.push_back({0, 0.45, Voice::sine, n(12), n(-12), 0.4});
         return r;
       }},
      // top wins: the raise is over in its eleven ticks
      {"jackpot_erhoehen", [] {
         Recipe r{0.44, Family::feature, 0.12, {}};
         run(r, 0, 0.08, 0.1, Voice::tube_bell, {12, 16, 19, 24}, 0.6);
         return r;
       }},
      {"jackpot_win_101010", [] {
         Recipe r{2.45, Family::top_win, 0.18, {}};
         run(r, 0, 0.12, 0.1, Voice::square, {3, 3, 3, 10, 8, 10, 15, 15}, 0.45);
         run(r, 0, 0.48, 0.45, Voice::saw, {-21, -16, -14, -9}, 0.35);
         for (int k = 0; k < 10; ++k) r.notes.push_back(tone(1.0 + k * 0.06, 0.06, Voice::tube_bell, k % 2 ? 19 : 22, 0.4));
         chord(r, 1.6, 0.7, Voice::saw, {3, 7, 10, 15}, 0.22);
         chord(r, 1.6, 0.7, Voice::vibraphone, {15, 19, 22}, 0.5);
         return r;
       }},
      {"vollbild_krone_s", crownShow},
      // the top-up: a quick double beep, over before the refill's coins a tick later
      {"spielpause_warnung", [] {
         Recipe r{0.13, Family::feature, 0.05, {}};
         r.notes.push_back(tone(0, 0.05, Voice::square, 12, 0.5));
         r.notes.push_back(tone(0.06, 0.05, Voice::square, 7, 0.5));
         return r;
       }},
  };
  return entries;
}

}  // namespace

Recipe recipe(std::string_view name) {
  for (const auto& e : table())
    if (e.name == name) return e.build();
  // the rung sounds: risiko_N_VALUE and risiko_N_VALUEb
  if (name.size() > 8 && name.substr(0, 7) == "risiko_" && name[7] >= '1' && name[7] <= '9' && name[8] == '_')
    return rung(name[7] - '0', name.back() == 'b');
  return {};
}

}  // namespace kwiba::audio
