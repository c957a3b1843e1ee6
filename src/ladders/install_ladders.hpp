/*
 * Declares the call that installs the ladder phases into a program.
 */
#pragma once

#include "engine/program.hpp"

namespace kwiba {

void install_ladders(Program& p);

}  // namespace kwiba
