#pragma once
// The no-win games of kwiba_bench's BM_AutoplayWithoutWins, which kwiba_ticks_driver plays too, so that
// the instructions a tick it is counted for are those of that benchmark's loop. Without Google Benchmark:
// the driver runs under callgrind alone.

#include <cstdint>
#include <vector>

#include "console/machine.hpp"
#include "console/stop_targets.hpp"
#include "engine/entry_steps.hpp"

namespace kwiba::bench {

// Only games without a win: wins lead into the ladders and draws, which other benchmarks measure.
inline std::vector<Stops> noWinStops() {
  std::vector<Stops> out;
  forEachStop(State{}, [&](const Stops& stops, int target) {
    if (target == 0) out.push_back(stops);
  });
  return out;
}

// One game: its three stops (left, right, middle in the order they are drawn), picked among `stops` by
// the generator `pick`, then play to the end of the no-win lights. Inline, so that the tick is inlined
// into each loop that plays it.
inline void playNoWinGame(HeadlessMachine& m, const std::vector<Stops>& stops, std::uint64_t& pick) {
  pick = pick * 6364136223846793005ull + 1442695040888963407ull;
  const Stops& s = stops[(pick >> 33) % stops.size()];
  for (int p : {s.left, s.right, s.middle}) m.random.queue(p / 24.0);
  m.runUntil(steps::no_win_end);
}

}  // namespace kwiba::bench
