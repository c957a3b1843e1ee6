#pragma once
#include <optional>
#include <string_view>

namespace kwiba::assets {

struct SymbolSize {
  int w, h;
};

// The size in stage units of a library symbol's artwork, where the artwork has one.
std::optional<SymbolSize> symbolSize(std::string_view symbol);

}  // namespace kwiba::assets
