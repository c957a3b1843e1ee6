// The looks of the six panel buttons: a button shows its enabled look (clip steps 1-3) only while its
// flag enables it; Autostart shows its on look (clip step 20 on) alone while autoplay runs.

#include <array>
#include <string_view>

#include "engine/automat.hpp"
#include "face/install_face.hpp"

namespace kwiba {
namespace {

struct ButtonLook {
  std::string_view clipClass;
  int State::*field;
  int jumpWhen;  // the field's value that skips the look's first steps
  int jumpTo;
};

// The two Risk buttons are instances of one class and so follow the one flag together.
constexpr std::array<ButtonLook, 5> kLooks = {{
    {"button_strt", &State::button_start, 0, 4},
    {"button_stp", &State::button_stop, 0, 4},
    {"button_risk", &State::button_risiko, 0, 4},
    {"button_tln", &State::button_teilen, 0, 4},
    {"_button_aut", &State::start_automatik, 1, 20},
}};

}  // namespace

void install_button_looks(Program& p) {
  for (const ButtonLook& look : kLooks) p.clipJumpWhen(look.clipClass, 1, look.field, look.jumpWhen, look.jumpTo);
}

}  // namespace kwiba
