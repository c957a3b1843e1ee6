#pragma once
// Every phase installs its own steps and clip actions; machineProgram() calls these in turn.

#include "core/automat.hpp"
#include "core/program.hpp"

namespace kwiba {

void install_startup(Program& p);
void install_face(Program& p);

}  // namespace kwiba
