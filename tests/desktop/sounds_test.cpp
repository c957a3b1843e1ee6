// The 42 sounds as `kwiba --render-sounds DIR` writes them, read back from the WAV files and measured
// with plain code: clean edges and no DC, lengths that fit their phases, a loudness order, rising rungs,
// and no clipping in the stacks the machine starts at once at vol 100.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "assets/sounds.hpp"
#include "store_dir.hpp"

namespace kwiba {
namespace {

namespace fs = std::filesystem;

constexpr double kFull = 32767;
constexpr double kTick = 1.0 / 25;

struct Wav {
  int rate = 0;
  std::vector<double> x;  // full scale 1
};

Wav readWav(const fs::path& p) {
  const std::string d = readFile(p);
  auto u = [&](std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + i])) << (8 * i);
    return v;
  };
  Wav w;
  if (d.size() < 44 || d.substr(0, 4) != "RIFF" || d.substr(8, 8) != "WAVEfmt " || u(22, 2) != 1 || u(34, 2) != 16)
    return w;
  w.rate = static_cast<int>(u(24, 4));
  const std::size_t bytes = std::min<std::size_t>(u(40, 4), d.size() - 44);
  for (std::size_t i = 0; i + 1 < bytes; i += 2) w.x.push_back(static_cast<std::int16_t>(u(44 + i, 2)) / kFull);
  return w;
}

// The app renders all sounds once for the whole suite.
const std::map<std::string, Wav>& sounds() {
  static const std::map<std::string, Wav> all = [] {
    const testing::TempFolder folder;
    const fs::path dir = folder / "sounds";
    std::map<std::string, Wav> m;
    if (std::system((std::string(KWIBA_APP_PATH) + " --render-sounds " + dir.string()).c_str()) != 0) return m;
    for (auto name : assets::kSoundNames) m[std::string(name)] = readWav(dir / (std::string(name) + ".wav"));
    return m;
  }();
  return all;
}

const Wav& sound(const std::string& name) {
  static const Wav none;
  const auto it = sounds().find(name);
  return it == sounds().end() ? none : it->second;
}

double seconds(const Wav& w) { return static_cast<double>(w.x.size()) / w.rate; }

double peak(const std::vector<double>& x) {
  double p = 0;
  for (double v : x) p = std::max(p, std::abs(v));
  return p;
}

// Mean square in 400 ms blocks every 100 ms, in dB; blocks more than 10 dB under the mean are pauses and
// tails and do not count. A sound shorter than a block is one block.
double loudness(const Wav& w) {
  const std::size_t block = std::min(w.x.size(), static_cast<std::size_t>(w.rate * 0.4));
  std::vector<double> ms;
  for (std::size_t s = 0; s + block <= w.x.size(); s += static_cast<std::size_t>(w.rate / 10)) {
    double sum = 0;
    for (std::size_t i = s; i < s + block; ++i) sum += w.x[i] * w.x[i];
    ms.push_back(sum / static_cast<double>(block));
  }
  double mean = 0;
  for (double m : ms) mean += m / static_cast<double>(ms.size());
  double kept = 0;
  int n = 0;
  for (double m : ms)
    if (m >= mean / 10) kept += m, ++n;
  return 10 * std::log10(kept / n);
}

// The pitch of the first 100 ms: the shortest lag between 150 Hz and 2 kHz whose autocorrelation comes
// within 10 % of the strongest, so a lag of two periods does not halve the pitch.
double pitch(const Wav& w) {
  const std::size_t n = std::min(w.x.size(), static_cast<std::size_t>(w.rate / 10));
  const auto shortest = static_cast<std::size_t>(w.rate / 2000), longest = static_cast<std::size_t>(w.rate / 150);
  std::vector<double> r(longest + 1, 0.0);
  for (std::size_t lag = shortest; lag <= longest; ++lag) {
    double sum = 0, a = 0, b = 0;
    for (std::size_t i = 0; i + lag < n; ++i) sum += w.x[i] * w.x[i + lag], a += w.x[i] * w.x[i], b += w.x[i + lag] * w.x[i + lag];
    r[lag] = sum / std::sqrt(a * b + 1e-18);
  }
  const double best = *std::max_element(r.begin(), r.end());
  std::size_t lag = shortest;
  while (r[lag] < 0.9 * best) ++lag;
  return static_cast<double>(w.rate) / static_cast<double>(lag);
}

// Zero crossings a second: how bright a sound is.
double brightness(const Wav& w) {
  int crossings = 0;
  for (std::size_t i = 1; i < w.x.size(); ++i) crossings += (w.x[i - 1] < 0) != (w.x[i] < 0);
  return crossings / seconds(w);
}

// Sounds started at the given ticks, added as the mixer adds them at vol 100.
std::vector<double> stack(const std::vector<std::pair<std::string, int>>& starts, int rate) {
  std::vector<double> mix;
  for (const auto& [name, tick] : starts) {
    const auto at = static_cast<std::size_t>(tick * kTick * rate);
    const auto& x = sound(name).x;
    mix.resize(std::max(mix.size(), at + x.size()), 0.0);
    for (std::size_t i = 0; i < x.size(); ++i) mix[at + i] += x[i];
  }
  return mix;
}

std::vector<std::string> rungSounds() {
  std::vector<std::string> names;
  for (int r = 1; r <= 9; ++r)
    for (bool second : {false, true}) names.emplace_back(assets::soundName(assets::rungSound(r, second)));
  return names;
}

TEST(Sounds, EveryOneIsWrittenWithCleanEdgesNoDcAndNoFullScaleSample) {
  ASSERT_EQ(sounds().size(), 42u) << "kwiba --render-sounds failed";
  for (const auto& [name, w] : sounds()) {
    SCOPED_TRACE(name);
    ASSERT_EQ(w.rate, 44100);
    ASSERT_GT(w.x.size(), 1000u);
    EXPECT_LT(peak(w.x), 32766 / kFull);
    double mean = 0;
    for (double v : w.x) mean += v / static_cast<double>(w.x.size());
    EXPECT_LT(std::abs(mean), 0.002);
    EXPECT_LE(std::abs(w.x.front()), 0.05);
    EXPECT_LE(std::abs(w.x.back()), 0.05);
  }
}

// The phase that plays each sound, in ticks, and how often it starts it there. A sound fits when it is
// over within 100 ms of its share of the phase, where the phase's next sound starts; one that carries
// its phase (started three times, or the crown show's) fills at least nine tenths of its share.
struct Phase {
  const char* sound;
  int ticks;
  int plays;
  bool carries;
};

constexpr Phase kPhases[] = {
    {"vollbild_krone_s", 577, 1, true},           // the crown show: 288 shows of two ticks and its end
    {"warten_ausspielung_gross", 231, 3, true},   // the big draw's wait: three rounds of 77 ticks
    {"aussp_gross", 174, 3, true},                // the big draw's running light: 58 passes of three ticks
    {"START_ausspielung", 195, 3, true},          // the START running light: three passes of 65 ticks
    {"START_melodie", 80, 1, true},               // the START melody's 26 blinks and holding steps
    {"kwiba_risiko_50g", 59, 1, true},            // the star ring's 15 blinks of four ticks
    {"win", 5, 1, false},                         // the won value's blinks, then the rung's next cycle
    {"aussp_unten", 18, 1, false},                // the lower draw's bar, then its result stops all sounds
    {"aussp_unten_treffer", 5, 1, false},         // the lower draw's hit, then the climb or the risk
    {"jackpot_erhoehen", 11, 1, false},           // a jackpot raise
    {"jackpot_win_101010", 62, 1, false},         // the three sweeps and the award loop, then the crown show
    {"treffer", 10, 1, false},                    // the big draw's result blink
    {"kwiba_risiko_aus", 13, 1, false},           // the star ring's end; a ladder bonus's show is a tick longer
    {"sonderspiele_win_4euro", 36, 1, false},     // the 4.00 win's blinks, then its first payment
    {"warten_sonderspiele", 82, 1, false},        // the special-games wait, until it plays it again
    {"snd_sonderspiele", 5, 1, false},            // games paid one every five ticks
    {"snd_coins", 5, 1, false},                   // coins paid one a tick: at most five sound at once
    {"nehmen", 5, 1, false},                      // a money take's blink, then its first coins
    {"nehmen_sonder", 21, 1, false},              // a games take's blink, then its first games
    {"walzen_start", 25, 1, false},               // the spin, then the first reel stop
    {"walzen_stop", 7, 1, false},                 // the closest next reel stop
    {"walzenstep", 5, 1, false},                  // the middle reel's step and settle, then the new evaluation
    {"verloren", 12, 1, false},                   // the zero lamp's blinks and round_top, then the next spin
    {"spielpause_warnung", 1, 1, false},          // the credit's top-up, then the refill's first coins
};

TEST(Sounds, EachFitsThePhaseThatPlaysIt) {
  ASSERT_EQ(sounds().size(), 42u);
  for (const Phase& p : kPhases) {
    SCOPED_TRACE(p.sound);
    const double share = p.ticks * kTick / p.plays;
    EXPECT_LE(seconds(sound(p.sound)), share + 0.1);
    if (p.carries) {
      EXPECT_GE(seconds(sound(p.sound)), 0.9 * share);
    }
  }
  // a rung sound is over within 100 ms of its half of the cycle and of its rung in the climb: four ticks
  for (const auto& name : rungSounds()) {
    EXPECT_LE(seconds(sound(name)), 4 * kTick + 0.1) << name;
  }
}

TEST(Sounds, TopWinsAreLoudestThenFeaturesThenRungsThenCoinsAndReels) {
  ASSERT_EQ(sounds().size(), 42u);
  const std::vector<std::string> top = {"jackpot_win_101010", "vollbild_krone_s"};
  const std::vector<std::string> quiet = {"snd_coins", "snd_sonderspiele", "walzen_start", "walzen_stop", "walzenstep"};
  const std::vector<std::string> rungs = rungSounds();
  std::vector<std::string> features;
  for (auto n : assets::kSoundNames) {
    const std::string s(n);
    if (std::count(top.begin(), top.end(), s) + std::count(quiet.begin(), quiet.end(), s) +
            std::count(rungs.begin(), rungs.end(), s) == 0)
      features.push_back(s);
  }
  auto range = [](const std::vector<std::string>& names) {
    std::pair<double, double> r{1e9, -1e9};
    for (const auto& n : names) r = {std::min(r.first, loudness(sound(n))), std::max(r.second, loudness(sound(n)))};
    return r;
  };
  const auto t = range(top), f = range(features), r = range(rungs), q = range(quiet);
  EXPECT_GT(t.first, f.second);
  EXPECT_GT(f.first, r.second);
  EXPECT_GT(r.first, q.second);
  EXPECT_LE(r.second - r.first, 2.0);  // one family within 2 LU
  EXPECT_LE(std::abs(loudness(sound("snd_coins")) - loudness(sound("snd_sonderspiele"))), 2.0);
}

TEST(Sounds, TheRungsRiseAndEachSecondSoundLiesBelowItsPlainOne) {
  ASSERT_EQ(sounds().size(), 42u);
  const std::vector<std::string> rungs = rungSounds();
  // the climb: rung 1's second sound, then the plain sounds upwards
  std::vector<std::string> climb = {rungs[1]};
  for (std::size_t i = 0; i < rungs.size(); i += 2) climb.push_back(rungs[i]);
  for (std::size_t i = 1; i < climb.size(); ++i)
    EXPECT_GT(pitch(sound(climb[i])), pitch(sound(climb[i - 1]))) << climb[i];
  for (std::size_t i = 0; i < rungs.size(); i += 2) {
    EXPECT_LT(pitch(sound(rungs[i + 1])), pitch(sound(rungs[i]))) << rungs[i + 1];
    EXPECT_LT(brightness(sound(rungs[i + 1])), brightness(sound(rungs[i]))) << rungs[i + 1];
    if (i >= 2) {
      EXPECT_GT(pitch(sound(rungs[i + 1])), pitch(sound(rungs[i - 1]))) << rungs[i + 1];
    }
  }
}

TEST(Sounds, GamesPaidAndMoneyPaidSoundApart) {
  ASSERT_EQ(sounds().size(), 42u);
  EXPECT_GT(brightness(sound("snd_coins")) / brightness(sound("snd_sonderspiele")), 1.5);
}

TEST(Sounds, TheWorstStacksStayBelowFullScaleAtTheLoudestVolume) {
  ASSERT_EQ(sounds().size(), 42u);
  const int rate = sound("snd_coins").rate;
  std::vector<std::pair<std::string, int>> coins;
  for (int k = 0; k < 5; ++k) coins.push_back({"snd_coins", k});
  const double coinStack = peak(stack(coins, rate));
  EXPECT_LT(coinStack, 1.0);
  for (const auto& rung : rungSounds()) {
    EXPECT_LT(peak(sound("win").x) + peak(sound(rung).x), 1.0) << rung;
  }
  for (const char* jackpot : {"jackpot_win_101010", "jackpot_erhoehen"})
    EXPECT_LT(peak(sound(jackpot).x) + coinStack, 1.0) << jackpot;
}

TEST(Sounds, RenderingIntoAPlaceThatIsNoFolderSaysSoAndFails) {
  const testing::TempFolder folder;
  const fs::path file = folder / "a-file";
  writeFile(file, "kept");
  const std::string out = (folder / "said").string();
  const int status = std::system((std::string(KWIBA_APP_PATH) + " --render-sounds " + file.string() + " > " + out + " 2>&1").c_str());
  EXPECT_NE(status, 0);
  EXPECT_NE(readFile(out).find(file.string()), std::string::npos) << readFile(out);
  EXPECT_EQ(readFile(file), "kept");
}

}  // namespace
}  // namespace kwiba
