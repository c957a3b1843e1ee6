#include "assets/clip_lengths.hpp"

#include <array>
#include <utility>

namespace kwiba::assets {
namespace {

// The blink periods of the face follow from these lengths at 25 clip steps a second.
constexpr std::array<std::pair<std::string_view, int>, 23> kLengths = {{
    // button looks: enabled look at clip steps 1-3, disabled from 4; an enabled button flashes about twice a second
    {"button_strt", 12}, {"button_stp", 12}, {"button_risk", 12}, {"button_tln", 12},
    // autostart: off look at 2-19, on look from 20; while autoplay is off it flashes once a second
    {"_button_aut", 25},
    // START lamp: dark at 1-3, lit from 4, 2 Hz
    {"START_blinken", 12},
    // the mode picture and the volume follow their fields within a fifth of a second
    {"automatik_start_19", 5},
    {"volume_17", 5},
    // level rungs and red dots: lit at clip steps 2-3; bonus lamps at 1-3
    {"risiko_automatik_23", 10},
    {"bonus_blinken_22", 12},
    {"sonderspiele_SU_blinken_20", 10},
    // star ring: every pattern two steps, the dark ring of step 35 too
    {"kwiba_lauflicht_26", 36},
    // win symbols lit for one step in each pass
    {"gewinn_blinken_24", 8},
    // the logos chase for 23 steps, then the last one stands about a second
    {"logo_blinken_25", 46},
    // special-game patterns: five steps each
    {"sonderspiele_leuchten_blinken_18", 10},
    // tap targets and windows
    {"display_coins2", 25}, {"display_muenzspeicher2", 25},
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
