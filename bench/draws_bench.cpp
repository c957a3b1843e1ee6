// Headless autoplay with every win forced into a draw or feature: the lower draws and their direct hits,
// the START draws, the big draw and the star-ring risk, each played through the ladders it leads to.

#include <set>

#include "forced_games.hpp"

namespace {

using namespace kwiba;

void BM_AutoplayWithWinsIntoTheDraws(benchmark::State& state) {
  static const std::vector<bench::Stops> stops = [] {
    static const std::set<int> draws = {steps::draw_lower_left,  steps::draw_lower_left_hit, steps::draw_lower_right,
                                        steps::draw_lower_right_hit, steps::draw_lower_middle, steps::draw_start_left,
                                        steps::draw_start_right, steps::draw_big,           steps::star_risk_arm};
    return bench::stopsLeadingTo(State{}, [](int target) { return draws.count(target) != 0; });
  }();
  // Without special games the wins go to the draws; the special games that the draws pay are taken back
  // so that the next game is an ordinary one again.
  bench::forcedAutoplay(state, stops, [](Automat& a) {
    a.sonderspiele = kMoneyBias;
    a.ultra_sonderspiele = 0;
    a.kwiba_risk = 0;
  });
}
BENCHMARK(BM_AutoplayWithWinsIntoTheDraws)->MinTime(2.0);

}  // namespace
