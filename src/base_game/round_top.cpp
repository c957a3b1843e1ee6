// Steps 30-32 of the round: count off the special game just played, show the jackpot levels, and start
// what earlier phases left owed: a second value for the left ladder, a 4.00 win, the jackpot raises.

#include "assets/placements.hpp"
#include "base_game/install_base_game.hpp"
#include "engine/entry_steps.hpp"

namespace kwiba {
namespace {

void showJackpotLevel(Automat& a, int set, int level) {
  // Picture n shows level n; a level that only a load could bring shows picture 0.
  a.scene.showSet(set, level >= 1 && level <= 3 ? level : 0);
}

void round_top(Automat& a) {
  static const int jackpotL = assets::setId("jackpot_L");
  static const int jackpotR = assets::setId("jackpot_R");
  a.sonderspiele_blinken = 0;
  if (a.specialGamesHeld() && a.sonderspiele_abzug == 1) {
    a.sonderspiele -= 1;
    a.sonderspiele_abzug = 0;
  }
  if (a.start_game == 0) a.logo_lauflicht = 1;
  showJackpotLevel(a, jackpotL, a.jackpot_L);
  showJackpotLevel(a, jackpotR, a.jackpot_R);
  if (a.risiko_vorgabe2 >= 30) {
    a.risiko_vorgabe = a.risiko_vorgabe2;
    a.risiko_vorgabe2 = 0;
    a.jump(steps::ladder_left_climb);
  }
}

void round_top_win_4_euro(Automat& a) {
  if (a.win_4_euro == 1 && a.specialGamesHeld()) {
    a.win_4_euro = 0;
    a.jump(steps::win_4_euro_pay);
  }
}

void round_top_jackpot(Automat& a) {
  // Two separate tests: when both hold, the right raise runs and the left request waits for a later pass.
  if (a.jackpot_L_up == 1 && a.jackpot_L < 3) a.jump(steps::jackpot_raise_left);
  if (a.jackpot_R_up == 1 && a.jackpot_R < 3) a.jump(steps::jackpot_raise_right);
}

}  // namespace

void install_round_top(Program& p) {
  p.phase("round_top").at(0, round_top);
  p.phase("round_top_win_4_euro").at(0, round_top_win_4_euro);
  p.phase("round_top_jackpot").at(0, round_top_jackpot);
}

}  // namespace kwiba
