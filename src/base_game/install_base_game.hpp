/*
 * Declares the installers that attach the base game's step handlers to the phases of a Program.
 */
#pragma once
// The base game's phases; install_base_game installs them all.

#include "engine/automat.hpp"
#include "engine/program.hpp"

namespace kwiba {

void install_base_game(Program& p);

void install_startup(Program& p);
void install_display_taps(Program& p);
void install_settings_window(Program& p);
void install_round_top(Program& p);
void install_round_top_bookkeeping(Program& p);
void install_round_top_gate(Program& p);
void install_spin_start(Program& p);
// Four steps of 10 make up the 40 of kGameStake; a re-spin's second pass takes nothing.
void install_spin_stake(Program& p);
void install_reel_stop_left(Program& p);
void install_respin_offer(Program& p);
void install_respin_auto(Program& p);
void install_reel_settles(Program& p);
void install_reel_wait_middle(Program& p);
void install_win_rows_read(Program& p);
void install_win_feature_check(Program& p);
void install_win_evaluation(Program& p);
void install_no_win_lights(Program& p);
void install_coin_store_refill(Program& p);
// Loops until the store is empty: 250 leaves as 100, 100 and 50.
void install_coin_store_payout(Program& p);

}  // namespace kwiba
