// Step 98: the features that leave the normal evaluation. At most one of the three holds.

#include "base_game/install_base_game.hpp"
#include "base_game/win_evaluation.hpp"
#include "engine/entry_steps.hpp"

namespace kwiba {

int win_feature_target(State& s) {
  if (s.ultra_sonderspiele == 1 && s.specialGamesHeld() && (s.w5 == "310" || s.w5 == "370")) return steps::reel_step;
  const bool bothLeftCrowns = s.w1 == "krone" && s.w2 == "krone";
  if (!bothLeftCrowns && s.w5 == "50g" && s.kwiba_risk == 0 && s.w3 == "krone" && s.w4 == "krone") {
    s.kwiba_risk = 1;
    return steps::star_risk_arm;
  }
  if (s.w5 == "50g" && s.kwiba_risk == 1 && (s.w3 == "40" || s.w4 == "40")) return steps::star_risk_end;
  return 0;
}

void install_win_feature_check(Program& p) {
  p.phase("win_feature_check").at(0, [](Automat& a) {
    if (int target = win_feature_target(a)) a.jump(target);
  });
}

}  // namespace kwiba
