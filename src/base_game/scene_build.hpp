#pragma once
#include "engine/automat.hpp"

namespace kwiba {

// Makes a picture of the library symbol under its name, places it at x, y and adds it on top.
PicId makeNamed(Automat& a, std::string_view name, std::string_view symbol, double x, double y);

// Before the first tick: the panel buttons, the START lamp clip and the lamp animators that come with
// the artwork, at the bottom of the drawing order.
void place_artwork(Automat& a);
// Step 2's build of the face: the reels at random start positions, then the placement table.
void build_scene(Automat& a);

}  // namespace kwiba
