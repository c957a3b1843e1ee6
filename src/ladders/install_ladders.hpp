#pragma once

#include "core/program.hpp"

namespace kwiba {

void install_ladders(Program& p);

}  // namespace kwiba
