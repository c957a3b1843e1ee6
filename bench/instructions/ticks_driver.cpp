// The two autoplays of kwiba_bench that hold the machine's pace, played for a count of games, for
// bench/instructions_a_tick.sh to run under callgrind: BM_AutoplayWithoutWins (no-win games forced
// through the random source) and BM_RandomAutoplay (100 ticks a game, the reels at random, the sounds
// recorded). It prints the ticks it played after Autostart.
// Usage: kwiba_ticks_driver nowin|random GAMES

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "../no_win_games.hpp"
#include "base_game/panel.hpp"
#include "console/machine.hpp"

namespace {

using kwiba::HeadlessMachine;

// Each autoplay's loop stands alone, as in its benchmark, so that the tick is inlined into it as there.
void noWinAutoplay(HeadlessMachine& m, long games) {
  const std::vector<kwiba::Stops> stops = kwiba::bench::noWinStops();
  std::uint64_t pick = 12345;
  for (long g = 0; g < games; ++g) kwiba::bench::playNoWinGame(m, stops, pick);
}

void randomAutoplay(HeadlessMachine& m, long games) {
  for (long t = 0; t < games * 100; ++t) m.tick();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc == 3 ? argv[1] : "";
  if (mode != "nowin" && mode != "random") {
    std::fprintf(stderr, "usage: kwiba_ticks_driver nowin|random GAMES\n");
    return 2;
  }
  HeadlessMachine m(1);
  if (mode == "nowin") m.sounds.setRecording(false);
  m.runUntil(30);
  kwiba::tkvClick_autostart(m.automat());
  const std::uint64_t before = m.automat().ticks();
  (mode == "nowin" ? noWinAutoplay : randomAutoplay)(m, std::atol(argv[2]));
  std::printf("%llu\n", static_cast<unsigned long long>(m.automat().ticks() - before));
  return 0;
}
