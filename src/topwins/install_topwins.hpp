/*
 * Declares the single call that adds the top-win phases to a program.
 */
#pragma once

#include "engine/program.hpp"

namespace kwiba {

void install_topwins(Program& p);

}  // namespace kwiba
