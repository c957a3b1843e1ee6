/*
 * Tries all 24 x 24 x 24 stops on copies of one state and hands each to the visitor with the step
 * it leads to.
 */
#include "console/stop_targets.hpp"

#include "base_game/reels.hpp"
#include "base_game/win_evaluation.hpp"

namespace kwiba {

void forEachStop(const State& before, const std::function<void(const Stops&, int target)>& visit) {
  for (int l = 0; l < 24; ++l)
    for (int m = 0; m < 24; ++m)
      for (int r = 0; r < 24; ++r) {
        // A fresh copy each time, so nothing set for one combination carries over to the next.
        State s = before;
        setReelPosition(s, Reel::left, l);
        setReelPosition(s, Reel::middle, m);
        setReelPosition(s, Reel::right, r);
        win_rows_read(s);
        int target = win_feature_target(s);
        if (target == 0) target = win_evaluation_target(s);
        visit({l, m, r}, target);
      }
}

}  // namespace kwiba
