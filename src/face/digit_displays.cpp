#include "face/digit_displays.hpp"

namespace kwiba {

void d_coin(Automat&) {}

std::optional<std::string> display_text(const Automat&, std::string_view display) {
  if (display != "coins" && display != "muenzspeicher" && display != "sonderspiele") return std::nullopt;
  return std::string();
}

}  // namespace kwiba
