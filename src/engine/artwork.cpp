/*
 * Fills a scene with the pictures of the artwork table, each named and placed before makeNamed
 * adds it to the scene.
 */
#include "engine/artwork.hpp"

#include "assets/placements.hpp"

namespace kwiba {

PicId makeNamed(Scene& scene, std::string_view name, std::string_view symbol, double x, double y) {
  PicId p = scene.make(symbol);
  scene.setName(p, name);
  scene.place(p, x, y);
  scene.add(p);
  return p;
}

void place_artwork(Scene& scene) {
  for (const auto& p : assets::artworkPictures()) makeNamed(scene, p.name, p.symbol, p.x, p.y);
}

}  // namespace kwiba
