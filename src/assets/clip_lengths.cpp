#include "assets/clip_lengths.hpp"

#include <array>
#include <utility>

namespace kwiba::assets {
namespace {

// The blink periods of the face follow from these lengths at 25 clip steps a second.
constexpr std::array<std::pair<std::string_view, int>, 23> kLengths = {{
    // button looks: enabled look at clip steps 1-3, disabled from 4
    {"button_strt", 8}, {"button_stp", 8}, {"button_risk", 8}, {"button_tln", 8},
    // autostart: off look at 2-19, on look from 20
    {"_button_aut", 24},
    {"START_blinken", 8},
    {"automatik_start_19", 4},
    {"risiko_automatik_23", 8},
    {"bonus_blinken_22", 8},
    {"sonderspiele_SU_blinken_20", 8},
    {"volume_17", 4},
    {"kwiba_lauflicht_26", 36},
    {"gewinn_blinken_24", 8},
    {"logo_blinken_25", 46},
    {"sonderspiele_leuchten_blinken_18", 12},
    // tap targets and windows
    {"display_coins2", 2}, {"display_muenzspeicher2", 2},
    {"_fenster_menu", 14},
    {"fenster_laden", 14},
    // spinning reels
    {"bg_links", 4}, {"bg_mitte", 4}, {"bg_rechts", 4},
    {"button_light2", 0},
}};

}  // namespace

int clipLength(std::string_view symbol) {
  for (const auto& [name, steps] : kLengths)
    if (name == symbol) return steps;
  return 0;
}

}  // namespace kwiba::assets
