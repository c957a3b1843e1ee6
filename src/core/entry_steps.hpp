#pragma once
// The entry steps of the phases, by phase name. Phases install their actions at these steps and jump to
// them; steps inside a phase are counted from its entry in the phase's own file.

namespace kwiba::steps {

// round top and the base game
constexpr int round_top = 30;
constexpr int round_top_win_4_euro = 31;
constexpr int round_top_jackpot = 32;
constexpr int round_top_bookkeeping = 33;
constexpr int round_top_gate = 34;
constexpr int spin_start = 35;
constexpr int spin_respin = 36;
constexpr int spin_stake = 47;
constexpr int reel_stop_left = 60;
constexpr int respin_offer = 65;
constexpr int respin_auto = 79;
constexpr int reel_stop_right = 80;
constexpr int reel_wait_middle = 85;
constexpr int reel_stop_middle = 92;
constexpr int win_rows_read = 97;
constexpr int win_feature_check = 98;
constexpr int win_evaluation = 99;
constexpr int no_win_lights = 101;
constexpr int no_win_end = 129;
constexpr int coin_store_refill = 130;
constexpr int coin_store_payout = 151;

// risk ladders
constexpr int ladder_left_climb = 195;
constexpr int ladder_right_climb = 725;
constexpr int ladder_middle_climb = 2045;
constexpr int win_4_euro_pay = 2082;

// draws and special features
constexpr int draw_lower_left = 170;
constexpr int draw_lower_left_hit = 189;
constexpr int draw_start_left = 526;
constexpr int draw_lower_right = 700;
constexpr int draw_lower_right_hit = 719;
constexpr int draw_start_right = 883;
constexpr int draw_lower_middle = 1057;
constexpr int draw_big = 1183;
constexpr int reel_step = 2125;
constexpr int star_risk_arm = 2150;
constexpr int star_risk_end = 2210;

// top wins
constexpr int jackpot_raise_left = 1280;
constexpr int jackpot_raise_right = 1295;
constexpr int jackpot_win_left = 1310;
constexpr int jackpot_win_right = 1952;
constexpr int crown_win_left = 2015;
constexpr int crown_win_right = 2030;

}  // namespace kwiba::steps
