#pragma once
// Lamps that an animator writes together, resolved by name once when it is installed.

#include <array>
#include <string_view>

#include "assets/placements.hpp"
#include "engine/scene.hpp"

namespace kwiba {

template <std::size_t N>
struct LampSet {
  std::array<int, N> ids{};

  explicit LampSet(const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i) ids[i] = assets::lampId(names[i]);
  }
  int operator[](std::size_t i) const { return ids[i]; }
  void write(Scene& scene, bool lit) const {
    for (int id : ids) scene.setLamp(id, lit);
  }
};

}  // namespace kwiba
