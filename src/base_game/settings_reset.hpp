#pragma once
#include "engine/automat.hpp"

namespace kwiba {

// The machine reset that the settings window asks for; step 33 performs it when `restart` is 1.
void settings_reset(Automat& a);

}  // namespace kwiba
