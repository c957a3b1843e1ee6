#include "assets/symbol_sizes.hpp"

#include <array>
#include <utility>

namespace kwiba::assets {
namespace {

constexpr std::array<std::pair<std::string_view, SymbolSize>, 6> kSizes = {{
    {"button_strt", {86, 56}}, {"button_stp", {86, 56}}, {"button_risk", {86, 56}},
    {"button_tln", {86, 56}},  {"_button_aut", {86, 56}}, {"button_menu", {60, 40}},
}};

}  // namespace

std::optional<SymbolSize> symbolSize(std::string_view symbol) {
  for (const auto& [name, size] : kSizes)
    if (name == symbol) return size;
  return std::nullopt;
}

}  // namespace kwiba::assets
