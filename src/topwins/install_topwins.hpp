#pragma once

#include "core/program.hpp"

namespace kwiba {

void install_topwins(Program& p);

}  // namespace kwiba
