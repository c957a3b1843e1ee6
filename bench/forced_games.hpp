#pragma once
// Autoplay whose games are forced through the random source: each game's reel stops are picked among
// those whose win goes where the benchmark wants it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "base_game/panel.hpp"
#include "console/machine.hpp"
#include "console/stop_targets.hpp"
#include "engine/entry_steps.hpp"

namespace kwiba::bench {

using kwiba::Stops;

// Every stop whose game, played in the state `before`, goes to a step that `wanted` accepts.
inline std::vector<Stops> stopsLeadingTo(const State& before, const std::function<bool(int)>& wanted) {
  std::vector<Stops> out;
  forEachStop(before, [&](const Stops& stops, int target) {
    if (wanted(target)) out.push_back(stops);
  });
  return out;
}

// Plays games with stops drawn from `stops` at the automatic risk's highest levels; `eachGame` may set
// the state before each game's reels stop.
inline void forcedAutoplay(::benchmark::State& state, const std::vector<Stops>& stops,
                           const std::function<void(Automat&)>& eachGame) {
  HeadlessMachine m(1);
  m.sounds.setRecording(false);
  m.runUntil(steps::round_top);
  Automat& a = m.automat();
  a.risiko_automatik_links = 5;
  a.risiko_automatik_rechts = 5;
  a.risiko_automatik_mitte = 1;
  tkvClick_autostart(a);
  m.runUntil(steps::spin_start);
  std::uint64_t pick = 12345, games = 0;
  const std::uint64_t ticksBefore = a.ticks();
  for (auto _ : state) {
    eachGame(a);
    pick = pick * 6364136223846793005ull + 1442695040888963407ull;
    const Stops& s = stops[(pick >> 33) % stops.size()];
    for (int p : {s.left, s.right, s.middle}) m.random.queue(p / 24.0);
    // The rest of the game that has just started, through all it leads to, to the next start.
    m.runUntil(steps::spin_start);
    ++games;
  }
  const double ticks = static_cast<double>(a.ticks() - ticksBefore);
  state.counters["games_per_s"] = ::benchmark::Counter(static_cast<double>(games), ::benchmark::Counter::kIsRate);
  state.counters["ticks_per_s"] = ::benchmark::Counter(ticks, ::benchmark::Counter::kIsRate);
  // Games with wins are held to a lower pace than games without: the ladders and draws do more a tick.
  state.counters["goal_ticks_per_s"] = 20e6;
  state.counters["ticks_per_game"] = ticks / static_cast<double>(std::max<std::uint64_t>(games, 1));
  if (!a.fault().empty()) state.SkipWithError(a.fault().c_str());
  if (a.warnings() != 0) state.SkipWithError("a phase met a value it cannot take");
}

}  // namespace kwiba::bench
