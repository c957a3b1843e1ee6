#pragma once
#include "core/automat.hpp"

namespace kwiba {

// Step 3: the click handlers of the six panel buttons and the menu button.
void attach_panel_handlers(Automat& a);

// The handlers themselves. They run between ticks and only write fields (the menu makes its window).
void tkvClick_menu(Automat& a);
void tkvClick_autostart(Automat& a);
void tkvClick_stop(Automat& a);
void tkvClick_start(Automat& a);
void tkvClick_risiko_links(Automat& a);
void tkvClick_risiko_rechts(Automat& a);
void tkvClick_teilen(Automat& a);

}  // namespace kwiba
