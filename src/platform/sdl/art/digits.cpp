/*
 * Builds seven-segment figures as cairo paths and registers thirty digit pictures, ten for each of
 * three styles. A registered drawing passes its style and digit through drawGlyph to sevenSegment,
 * which looks up the lit bits and has segmentPath outline one segment at a time before painting
 * it. The display frames call sevenSegment directly with -1 to paint the dim ground that the lit
 * glyphs lie over.
 */
#include "platform/sdl/art/digits.hpp"

#include <array>
#include <string>

#include "platform/sdl/art/library.hpp"

namespace kwiba::art {
namespace {

using namespace paint;

// Segments a..g, each digit's lit set as bits (a = bit 0).
constexpr std::array<int, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// The order matters: digitStyle falls back to the entry at index 1.
const DigitStyle kStyles[] = {
    {'y', hex(0xffcc1a), 6},
    {'r', hex(0xff2a18), 0},
    {'g', hex(0x3dff5a), 0},
};

// Only adds a closed hexagon to the current path; the caller paints it and thereby clears the path
// for the next segment.
void segmentPath(cairo_t* cr, int seg, double x, double y, double w, double h) {
  // Below a width of 8 the minimum of 1.6 takes over from the fifth of the width.
  const double t = std::max(1.6, w * 0.2);  // stroke thickness
  const double half = t / 2, gap = 0.5;
  const double skew = 0.10;                 // the figures lean slightly to the right
  auto pt = [&](double px, double py) {
    // Shears about the middle height: with h = 40 the top moves 2 to the right, the bottom 2 to
    // the left.
    const double sx = px + (h - (py - y)) * skew - h * skew / 2;
    return std::pair{sx, py};
  };
  auto hseg = [&](double cy) {
    const double x0 = x + half + gap, x1 = x + w - half - gap;
    auto [ax, ay] = pt(x0, cy);
    auto [bx, by] = pt(x0 + half, cy - half);
    auto [cx2, cy2] = pt(x1 - half, cy - half);
    auto [dx, dy] = pt(x1, cy);
    auto [ex, ey] = pt(x1 - half, cy + half);
    auto [fx, fy] = pt(x0 + half, cy + half);
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, bx, by);
    cairo_line_to(cr, cx2, cy2);
    cairo_line_to(cr, dx, dy);
    cairo_line_to(cr, ex, ey);
    cairo_line_to(cr, fx, fy);
    cairo_close_path(cr);
  };
  auto vseg = [&](double cx, double y0, double y1) {
    y0 += half + gap;
    y1 -= half + gap;
    auto [ax, ay] = pt(cx, y0);
    auto [bx, by] = pt(cx + half, y0 + half);
    auto [cx2, cy2] = pt(cx + half, y1 - half);
    auto [dx, dy] = pt(cx, y1);
    auto [ex, ey] = pt(cx - half, y1 - half);
    auto [fx, fy] = pt(cx - half, y0 + half);
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, bx, by);
    cairo_line_to(cr, cx2, cy2);
    cairo_line_to(cr, dx, dy);
    cairo_line_to(cr, ex, ey);
    cairo_line_to(cr, fx, fy);
    cairo_close_path(cr);
  };
  const double top = y + half, mid = y + h / 2, bot = y + h - half;
  const double left = x + half, right = x + w - half;
  switch (seg) {
    case 0: hseg(top); break;
    case 1: vseg(right, top, mid); break;
    case 2: vseg(right, mid, bot); break;
    case 3: hseg(bot); break;
    case 4: vseg(left, mid, bot); break;
    case 5: vseg(left, top, mid); break;
    case 6: hseg(mid); break;
  }
}

// drawDisplayFrame uses these same insets for its unlit figures, so change both together or lit
// and unlit segments no longer coincide.
void drawGlyph(cairo_t* cr, const Ctx& c, const DigitStyle& s, int digit) {
  sevenSegment(cr, 1.5, s.top + 1, c.w - 3, c.h - s.top - 2, digit, s.color);
}

}  // namespace

const DigitStyle& digitStyle(char letter) {
  for (const auto& s : kStyles)
    if (s.letter == letter) return s;
  return kStyles[1];
}

void sevenSegment(cairo_t* cr, double x, double y, double w, double h, int digit, Rgb c) {
  // A digit above 9 would index past the table. For example, 4 gives 0x66, bits 1, 2, 5 and 6:
  // both right segments, the upper left and the middle.
  const int lit = digit < 0 ? 0x7F : kSegments[static_cast<std::size_t>(digit)];
  for (int seg = 0; seg < 7; ++seg) {
    if (!(lit & (1 << seg))) continue;
    segmentPath(cr, seg, x, y, w, h);
    if (digit < 0) {
      color(cr, shade(c, 0.16), 1);
      cairo_fill(cr);
      continue;
    }
    // the glow of the segment, then its hot core
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    color(cr, c, 0.28);
    cairo_set_line_width(cr, 2.2);
    // Keeps the path for the fill, which covers the stroke's inner half and leaves about 1.1 units
    // of glow outside.
    cairo_stroke_preserve(cr);
    color(cr, shade(c, 1.25));
    cairo_fill(cr);
  }
}

void addDigits(Library& lib) {
  for (const auto& s : kStyles)
    for (int d = 0; d < 10; ++d)
      lib.add(std::string(1, s.letter) + std::to_string(d), [&s, d](cairo_t* cr, const Ctx& c) { drawGlyph(cr, c, s, d); });
}

}  // namespace kwiba::art
