/*
 * Installs the phases of each ladder from its record, adding a share only where the record allows
 * one, then two phases tied to no ladder.
 */
#include "ladders/install_ladders.hpp"

#include "ladders/ladder_phases.hpp"

namespace kwiba {

void install_ladders(Program& p) {
  using namespace ladders;
  for (Ladder ladder : assets::kLadders) {
    const RiskLadder& l = riskLadder(ladder);
    install_ladder_climb(p, l);
    install_ladder_risk(p, l);
    install_ladder_win(p, l);
    install_ladder_loss(p, l);
    if (l.shares) install_ladder_share(p, l);
    install_ladder_take(p, l);
  }
  install_special_games_wait(p);
  install_win_4_euro_pay(p);
}

}  // namespace kwiba
