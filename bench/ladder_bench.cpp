// Headless autoplay with wins on the side ladders: every game of special games that stops on a gold
// field (or wins a line) climbs 3.70 onto the right ladder, owes 0.30 to the left, and is risked by the
// automatic risk at its highest level or taken.

#include "forced_games.hpp"

namespace {

using namespace kwiba;

constexpr double kSpecialGames = 5;  // below ten: the 4.00 of a special game is split over both side ladders

void BM_AutoplayWithSideLadderWins(benchmark::State& state) {
  static const std::vector<bench::Stops> stops = [] {
    State s;
    s.sonderspiele = kMoneyBias + kSpecialGames;
    return bench::stopsLeadingTo(s, [](int target) { return target == steps::ladder_right_climb; });
  }();
  // The special games are kept below ten and standard, so that every win goes to the side ladders.
  bench::forcedAutoplay(state, stops, [](Automat& a) {
    a.sonderspiele = kMoneyBias + kSpecialGames;
    a.ultra_sonderspiele = 0;
  });
}
BENCHMARK(BM_AutoplayWithSideLadderWins)->MinTime(2.0);

}  // namespace
