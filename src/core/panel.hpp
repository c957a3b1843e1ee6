#pragma once
#include <array>
#include <string_view>

#include "core/automat.hpp"

namespace kwiba {

// A place of the face that takes a click, the handler the click reaches, and the word the console
// presses it by.
struct ClickTarget {
  std::string_view word;
  std::string_view picture;
  std::string_view child;  // the clickable child inside the picture, if any
  std::string_view handlerName;
  void (*handler)(Automat&);
};

// The six panel buttons and the menu button, in the order the console lists them.
extern const std::array<ClickTarget, 7> kPanelButtons;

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
