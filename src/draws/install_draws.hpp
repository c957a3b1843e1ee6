/*
 * Gives callers one entry point that adds the draws' phases.
 */
#pragma once

#include "engine/program.hpp"

namespace kwiba {

void install_draws(Program& p);

}  // namespace kwiba
