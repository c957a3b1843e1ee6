#pragma once
// Every phase installs its own steps and clip actions; machineProgram() calls these in turn.

#include "core/automat.hpp"
#include "core/program.hpp"

namespace kwiba {

void install_startup(Program& p);
void install_face(Program& p);
void install_display_taps(Program& p);
void install_settings_window(Program& p);

}  // namespace kwiba
