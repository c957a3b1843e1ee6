// Headless autoplay of the base game: games and ticks per second from spin_start through the no-win
// lights and the round, with the saves of step 33 going to the memory store.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <vector>

#include "console/machine.hpp"
#include "core/panel.hpp"
#include "core/reels.hpp"
#include "core/win_evaluation.hpp"

namespace {

using kwiba::Reel;

// Wins lead into the ladders and draws, so the games are fed stops without a win, drawn at random.
struct Stops {
  int left, middle, right;
};

std::vector<Stops> noWinStops() {
  std::vector<Stops> out;
  kwiba::State s;
  for (int l = 0; l < 24; ++l)
    for (int m = 0; m < 24; ++m)
      for (int r = 0; r < 24; ++r) {
        kwiba::setReelPosition(s, Reel::left, l);
        kwiba::setReelPosition(s, Reel::middle, m);
        kwiba::setReelPosition(s, Reel::right, r);
        kwiba::win_rows_read(s);
        if (kwiba::win_feature_target(s) == 0 && kwiba::win_evaluation_target(s) == 0) out.push_back({l, m, r});
      }
  return out;
}

void BM_AutoplayWithoutWins(benchmark::State& state) {
  static const std::vector<Stops> stops = noWinStops();
  kwiba::HeadlessMachine m(1);
  m.sounds.setRecording(false);
  m.runUntil(30);
  kwiba::tkvClick_autostart(m.automat());
  std::uint64_t pick = 12345, games = 0;
  const std::uint64_t ticksBefore = m.automat().ticks();
  for (auto _ : state) {
    // One game: its three stops (left, right, middle in the order they are drawn), then play to the end
    // of the no-win lights.
    pick = pick * 6364136223846793005ull + 1442695040888963407ull;
    const Stops& s = stops[(pick >> 33) % stops.size()];
    for (int p : {s.left, s.right, s.middle}) m.random.queue(p / 24.0);
    m.runUntil(129);
    ++games;
  }
  const double ticks = static_cast<double>(m.automat().ticks() - ticksBefore);
  state.counters["games_per_s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
  state.counters["ticks_per_s"] = benchmark::Counter(ticks, benchmark::Counter::kIsRate);
  state.counters["ticks_per_game"] = ticks / static_cast<double>(std::max<std::uint64_t>(games, 1));
  state.counters["saves"] = m.store.flushes();
}
BENCHMARK(BM_AutoplayWithoutWins)->MinTime(2.0);

}  // namespace
