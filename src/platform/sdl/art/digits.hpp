#pragma once
// Seven-segment figures of the three digit displays, shared by the glyphs and the display frames.

#include <cairo.h>

#include "platform/sdl/art/paint.hpp"

namespace kwiba::art {

struct DigitStyle {
  char letter;         // y, r or g: the library symbols y0..y9, r0..r9, g0..g9
  paint::Rgb color;
  double top;          // where the figure begins inside the glyph picture (the small cents sit lower)
};

const DigitStyle& digitStyle(char letter);

// One figure in the box: digit 0-9 lit, or -1 for the unlit segments of an "8" (the display's ground).
void sevenSegment(cairo_t* cr, double x, double y, double w, double h, int digit, paint::Rgb c);

}  // namespace kwiba::art
