#pragma once

#include "core/program.hpp"

namespace kwiba {

void install_draws(Program& p);

}  // namespace kwiba
