#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/automat.hpp"

namespace kwiba {

// The 120 ms refresh of the three digit displays.
void d_coin(Automat& a);

// What a display shows, one character a place from the highest place to place 1, '_' for an empty
// place; nothing for a name that is not a display (coins, muenzspeicher, sonderspiele).
std::optional<std::string> display_text(const Automat& a, std::string_view display);

}  // namespace kwiba
