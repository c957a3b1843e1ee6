#include "core/panel.hpp"

namespace kwiba {

void attach_panel_handlers(Automat&) {}

}  // namespace kwiba
