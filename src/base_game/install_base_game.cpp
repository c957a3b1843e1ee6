/*
 * Registers the base game's phases by handing the same Program to each installer in turn.
 */
#include "base_game/install_base_game.hpp"

namespace kwiba {

void install_base_game(Program& p) {
  install_startup(p);
  install_display_taps(p);
  install_settings_window(p);
  install_round_top(p);
  install_round_top_bookkeeping(p);
  install_round_top_gate(p);
  install_spin_start(p);
  install_spin_stake(p);
  install_reel_stop_left(p);
  install_respin_offer(p);
  install_respin_auto(p);
  // Covers two phases, the right reel's stop and the middle one's; the wait installed next runs
  // between them.
  install_reel_settles(p);
  install_reel_wait_middle(p);
  install_win_rows_read(p);
  install_win_feature_check(p);
  install_win_evaluation(p);
  install_no_win_lights(p);
  install_coin_store_refill(p);
  install_coin_store_payout(p);
}

}  // namespace kwiba
