// Headless autoplay of the base game: games and ticks per second from spin_start through the no-win
// lights and the round, with the saves of step 33 going to the memory store.

#include <algorithm>
#include <vector>

#include "forced_games.hpp"
#include "no_win_games.hpp"

namespace {

void BM_AutoplayWithoutWins(benchmark::State& state) {
  static const std::vector<kwiba::Stops> stops = kwiba::bench::noWinStops();
  kwiba::HeadlessMachine m(1);
  m.sounds.setRecording(false);
  m.runUntil(30);
  kwiba::tkvClick_autostart(m.automat());
  std::uint64_t pick = 12345, games = 0;
  const std::uint64_t ticksBefore = m.automat().ticks();
  for (auto _ : state) {
    kwiba::bench::playNoWinGame(m, stops, pick);
    ++games;
  }
  const double ticks = static_cast<double>(m.automat().ticks() - ticksBefore);
  state.counters["games_per_s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
  state.counters["ticks_per_s"] = benchmark::Counter(ticks, benchmark::Counter::kIsRate);
  // The pace the runner is held to, printed beside the figure so that the gap shows.
  state.counters["goal_ticks_per_s"] = 30e6;
  state.counters["ticks_per_game"] = ticks / static_cast<double>(std::max<std::uint64_t>(games, 1));
  state.counters["saves"] = m.store.flushes();
}
BENCHMARK(BM_AutoplayWithoutWins)->MinTime(2.0);

}  // namespace
