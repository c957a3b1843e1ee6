#pragma once
#include "engine/automat.hpp"
#include "engine/program.hpp"

namespace kwiba {

// The settings window `_fenster_menu`: opened by the menu button, it wires its controls at clip step 7
// and stops there; close and reset play it on from clip step 8, and at clip step 14 it is dropped.
void install_settings_window(Program& p);

// The value of a slider whose knob stands at x (0..200 of the slider): round(x / 2), halves up.
int slider_value(double knobX);

}  // namespace kwiba
