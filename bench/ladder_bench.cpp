// Headless autoplay with wins on the side ladders: every game of special games that stops on a gold
// field (or wins a line) climbs 3.70 onto the right ladder, owes 0.30 to the left, and is risked by the
// automatic risk at its highest level or taken.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "console/machine.hpp"
#include "core/entry_steps.hpp"
#include "core/panel.hpp"
#include "core/reels.hpp"
#include "core/win_evaluation.hpp"

namespace {

using kwiba::Reel;

constexpr double kSpecialGames = 5;  // below ten: the 4.00 of a special game is split over both side ladders

struct Stops {
  int left, middle, right;
};

std::vector<Stops> rightLadderStops() {
  std::vector<Stops> out;
  kwiba::State s;
  s.sonderspiele = kwiba::kMoneyBias + kSpecialGames;
  for (int l = 0; l < 24; ++l)
    for (int m = 0; m < 24; ++m)
      for (int r = 0; r < 24; ++r) {
        kwiba::setReelPosition(s, Reel::left, l);
        kwiba::setReelPosition(s, Reel::middle, m);
        kwiba::setReelPosition(s, Reel::right, r);
        kwiba::win_rows_read(s);
        if (kwiba::win_feature_target(s) == 0 && kwiba::win_evaluation_target(s) == kwiba::steps::ladder_right_climb)
          out.push_back({l, m, r});
      }
  return out;
}

void BM_AutoplayWithSideLadderWins(benchmark::State& state) {
  static const std::vector<Stops> stops = rightLadderStops();
  kwiba::HeadlessMachine m(1);
  m.sounds.setRecording(false);
  m.runUntil(kwiba::steps::round_top);
  kwiba::Automat& a = m.automat();
  a.risiko_automatik_links = 5;
  a.risiko_automatik_rechts = 5;
  kwiba::tkvClick_autostart(a);
  m.runUntil(kwiba::steps::spin_start);
  std::uint64_t pick = 12345, games = 0;
  const std::uint64_t ticksBefore = a.ticks();
  for (auto _ : state) {
    // The special games are kept below ten and standard, so that every win goes to the side ladders.
    a.sonderspiele = kwiba::kMoneyBias + kSpecialGames;
    a.ultra_sonderspiele = 0;
    pick = pick * 6364136223846793005ull + 1442695040888963407ull;
    const Stops& s = stops[(pick >> 33) % stops.size()];
    for (int p : {s.left, s.right, s.middle}) m.random.queue(p / 24.0);
    // The rest of the game that has just started, through the ladders it leads to, to the next start.
    m.runUntil(kwiba::steps::spin_start);
    ++games;
  }
  const double ticks = static_cast<double>(a.ticks() - ticksBefore);
  state.counters["games_per_s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
  state.counters["ticks_per_s"] = benchmark::Counter(ticks, benchmark::Counter::kIsRate);
  state.counters["ticks_per_game"] = ticks / static_cast<double>(std::max<std::uint64_t>(games, 1));
  if (!a.fault().empty()) state.SkipWithError(a.fault().c_str());
}
BENCHMARK(BM_AutoplayWithSideLadderWins)->MinTime(2.0);

}  // namespace
