#pragma once
// The machine's program: the engine runs any program, this one is the machine's.

#include "engine/program.hpp"

namespace kwiba {

// The program with every phase of the machine installed.
const Program& machineProgram();

}  // namespace kwiba
