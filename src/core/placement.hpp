#pragma once
// The artwork's pictures laid on a scene: one picture by its name, the pictures that come with the
// artwork, and the placement table.

#include <string_view>

#include "core/scene.hpp"

namespace kwiba {

// Makes a picture of the library symbol under its name, places it at x, y and adds it on top.
PicId makeNamed(Scene& scene, std::string_view name, std::string_view symbol, double x, double y);

// Before the first tick: the panel buttons, the START lamp clip and the lamp animators that come with
// the artwork, at the bottom of the drawing order.
void place_artwork(Scene& scene);
// The placement table, line by line: its pictures, lamps and sets.
void place_table(Scene& scene);

}  // namespace kwiba
