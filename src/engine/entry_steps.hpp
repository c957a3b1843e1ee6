#pragma once
// The entry steps of the phases, by phase name: the steps that one phase jumps to or runs on into from
// another. Phases install their actions from these steps and jump to them; the steps inside a phase are
// counted from its entry in the phase's own file. The table is the program's map, data of the machine
// like its state fields: it stands with the engine, whose program checks every named phase against it
// and whose runner names the phase a jump leads into.

#include <string_view>

namespace kwiba::steps {

// An entry that holds is a jump target whose own step has no action; play goes on at the next step.
enum class Kind { action, hold };

// name, step, kind
#define KWIBA_ENTRY_STEPS(X)                \
  /* round top and the base game */         \
  X(round_top, 30, action)                  \
  X(round_top_win_4_euro, 31, action)       \
  X(round_top_jackpot, 32, action)          \
  X(round_top_bookkeeping, 33, action)      \
  X(round_top_gate, 34, action)             \
  X(spin_start, 35, action)                 \
  X(spin_respin, 36, hold)                  \
  X(spin_stake, 47, action)                 \
  X(reel_stop_left, 60, action)             \
  X(respin_offer, 65, action)               \
  X(respin_auto, 79, action)                \
  X(reel_stop_right, 80, action)            \
  X(reel_wait_middle, 85, action)           \
  X(reel_stop_middle, 92, action)           \
  X(win_rows_read, 97, action)              \
  X(win_feature_check, 98, action)          \
  X(win_evaluation, 99, action)             \
  X(no_win_lights, 101, action)             \
  X(no_win_end, 129, action)                \
  X(coin_store_refill, 130, action)         \
  X(coin_store_payout, 151, action)         \
  /* risk ladders */                        \
  X(ladder_left_climb, 195, action)         \
  X(ladder_left_take, 325, action)          \
  X(special_games_wait, 353, action)        \
  X(special_games_wait_end, 524, action)    \
  X(ladder_right_climb, 725, action)        \
  X(ladder_right_take, 855, action)         \
  X(ladder_middle_risk, 1082, action)       \
  X(ladder_middle_take, 1155, action)       \
  X(ladder_middle_climb, 2045, action)      \
  X(win_4_euro_pay, 2082, action)           \
  /* draws and special features */          \
  X(draw_lower_left, 170, action)           \
  X(draw_lower_left_result, 188, action)    \
  X(draw_lower_left_hit, 189, action)       \
  X(draw_start_left, 526, action)           \
  X(ladder_left_bonus, 685, action)         \
  X(draw_lower_right, 700, action)          \
  X(draw_lower_right_result, 718, action)   \
  X(draw_lower_right_hit, 719, action)      \
  X(draw_start_right, 883, action)          \
  X(ladder_right_bonus, 1042, action)       \
  X(draw_lower_middle, 1057, action)        \
  X(draw_lower_middle_result, 1075, action) \
  X(draw_lower_middle_hit, 1076, action)    \
  X(draw_big, 1183, action)                 \
  X(draw_big_wait_round, 1184, action)      \
  X(draw_big_chase, 1262, action)           \
  X(draw_big_result, 1267, action)          \
  X(draw_big_dispatch, 1278, action)        \
  X(reel_step, 2125, action)                \
  X(star_risk_arm, 2150, action)            \
  X(star_risk_end, 2210, action)            \
  /* top wins */                            \
  X(jackpot_raise_left, 1280, action)       \
  X(jackpot_raise_right, 1295, action)      \
  X(jackpot_win_left, 1310, action)         \
  X(crown_show, 1373, action)               \
  X(jackpot_win_right, 1952, action)        \
  X(crown_win_left, 2015, action)           \
  X(crown_win_right, 2030, action)

#define KWIBA_ENTRY_CONSTANT(name, step, kind) constexpr int name = step;
KWIBA_ENTRY_STEPS(KWIBA_ENTRY_CONSTANT)
#undef KWIBA_ENTRY_CONSTANT

struct Entry {
  std::string_view name;
  int step;
  Kind kind;
};

#define KWIBA_ENTRY_ROW(name, step, kind) Entry{#name, step, Kind::kind},
inline constexpr Entry kEntries[] = {KWIBA_ENTRY_STEPS(KWIBA_ENTRY_ROW)};
#undef KWIBA_ENTRY_ROW

// The entry of that name, or nullptr.
constexpr const Entry* findEntry(std::string_view name) {
  for (const Entry& e : kEntries)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace kwiba::steps
