#pragma once
// Small drawing helpers shared by the artwork: colours, rounded shapes, gradients, glows and text.

#include <cairo.h>

#include <cstdint>
#include <string_view>

namespace kwiba::art::paint {

struct Rgb {
  double r, g, b;
};

constexpr Rgb hex(std::uint32_t v) {
  return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
Rgb shade(Rgb c, double factor);  // factor < 1 darker, > 1 towards white

void color(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points);

// A vertical gradient fill of the current path, top colour to bottom colour.
void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
// A soft halo around a rounded rectangle, `spread` wide.
void glow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, Rgb c, double alpha);
// A radial light: full colour at the centre, fading out at radius.
void light(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double alpha);
// A polished metal frame around a rounded rectangle.
void chromeFrame(cairo_t* cr, double x, double y, double w, double h, double r, double width);
// A glass lamp body: lit, it glows in its colour; dark, it is a deep tint of it.
void lampBody(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c, bool lit);

enum class Align { left, center, right };

struct Text {
  double size = 12;        // em size in stage units
  bool bold = true;
  bool mono = false;
  Rgb color = {1, 1, 1};
  double alpha = 1.0;
  Align align = Align::center;
  double outline = 0;      // width of a dark outline, 0 for none
  Rgb outlineColor = {0, 0, 0};
  double shadow = 0;       // offset of a drop shadow, 0 for none
  double squeeze = 1.0;    // horizontal scale, < 1 condenses the letters
  double letterSpacing = 0;
};

// Draws the text vertically centred in the box; shrinks it to fit the box's width. Lines split on '\n'.
void text(cairo_t* cr, std::string_view s, double x, double y, double w, double h, const Text& t);

}  // namespace kwiba::art::paint
