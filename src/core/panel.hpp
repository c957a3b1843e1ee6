#pragma once
#include "core/automat.hpp"

namespace kwiba {

// Step 3: the click handlers of the six panel buttons and the menu button.
void attach_panel_handlers(Automat& a);

}  // namespace kwiba
