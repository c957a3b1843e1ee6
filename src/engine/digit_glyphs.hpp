#pragma once
// Where the digit displays keep their glyph pictures: the automat holds them for the whole run, and the
// face (face/digit_displays) makes them at start-up and moves them at each refresh.

#include <array>
#include <cstdint>

#include "engine/scene.hpp"

namespace kwiba {

struct DigitGlyphs {
  // Coin store places 1-5, then special games places 1-4, then credit places 1-12; digits 0-9 in each.
  static constexpr int kPlaces = 5 + 4 + 12;
  static constexpr int kPictures = kPlaces * 10;

  DigitGlyphs() {
    pictures.fill(kNoPicture);
    shown.fill(-1);
  }

  std::array<PicId, kPictures> pictures;
  // What the last redraw left at each place (the digit, -1 empty) and the value it drew for each
  // display, so that a redraw moves only the glyphs that change.
  std::array<std::int8_t, kPlaces> shown;
  std::array<double, 3> drawnValue{};
  bool drawn = false;
};

}  // namespace kwiba
