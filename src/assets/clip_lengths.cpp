#include "assets/clip_lengths.hpp"

#include <array>
#include <utility>

namespace kwiba::assets {
namespace {

// The blink periods of the face follow from these lengths at 25 clip steps a second. The lamp animators
// and looks all divide 36 steps, so the face repeats every 1.44 s: a pattern that short the processor
// learns, which makes the ticks markedly faster than with lengths of no common measure.
constexpr std::array<std::pair<std::string_view, int>, 23> kLengths = {{
    // button looks: enabled look at clip steps 1-3, disabled from 4; an enabled button flashes about twice a second
    {"button_strt", 12}, {"button_stp", 12}, {"button_risk", 12}, {"button_tln", 12},
    // autostart: off look at 2-19, on look from 20; while autoplay is off it flashes every 1.44 s
    {"_button_aut", 36},
    // START lamp: dark at 1-3, lit from 4, 2 Hz
    {"START_blinken", 12},
    // the mode picture and the volume follow their fields within half a second
    {"automatik_start_19", 12},
    {"volume_17", 12},
    // level rungs and red dots: lit at clip steps 2-3; bonus lamps at 1-3
    {"risiko_automatik_23", 12},
    {"bonus_blinken_22", 12},
    {"sonderspiele_SU_blinken_20", 12},
    // star ring: every pattern two steps, the dark ring of step 35 too
    {"kwiba_lauflicht_26", 36},
    // win symbols lit for one step in each pass
    {"gewinn_blinken_24", 12},
    // the logos chase for 23 steps, then the last one stands half a second
    {"logo_blinken_25", 36},
    // special-game patterns: five steps the first, seven the second
    {"sonderspiele_leuchten_blinken_18", 12},
    // tap targets and windows
    {"display_coins2", 36}, {"display_muenzspeicher2", 36},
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
