// The reel symbols ("w_" for the side reels, "w_m_" for the middle reel, each with its lit copy "_on")
// and the three spinning pictures.

#include <array>
#include <cmath>
#include <string>

#include "platform/sdl/art/library.hpp"
#include "platform/sdl/art/paint.hpp"

namespace kwiba::art {
namespace {

using namespace paint;

enum class Mark { figure, badge, crown, crownS, triple, gold };

// The symbol is part of the picture's name and, for figures and badges, also the text written on
// it. The other marks bring their own drawing or wording.
struct ReelSymbol {
  std::string_view symbol;
  Mark mark;
  std::uint32_t color;
};

// The figures of the strips, each in a colour of its own so that a line reads at a glance.
const ReelSymbol kSymbols[] = {
    {"30", Mark::figure, 0xd3141c},  {"40", Mark::figure, 0x1c4fd6},  {"50", Mark::figure, 0x0e8d34},
    {"70", Mark::figure, 0xe05a00},  {"90", Mark::figure, 0x7d22b4},  {"150", Mark::badge, 0x00808a},
    {"180", Mark::badge, 0xc0128a},  {"310", Mark::badge, 0xc98a00}, {"370", Mark::badge, 0xa8101c},
    {"krone", Mark::crown, 0xf0b400}, {"krone_s", Mark::crownS, 0xc8ccd6}, {"101010", Mark::triple, 0x1a2a8a},
    {"50g", Mark::gold, 0xf0b400},
};

// Only these get a picture for the side reels as well; "krone_s", "101010" and "50g" exist for the
// middle reel alone. Each entry must match a symbol in the table above to have any effect.
constexpr std::array<std::string_view, 10> kSideSymbols = {"krone", "30", "40", "50", "70", "90", "150", "180", "310", "370"};

// Draws into a box of w by h centred on (cx, cy), with every point a fraction of that box, so the
// crown scales freely. The balls on the tips reach slightly past the box at the sides.
void crown(cairo_t* cr, double cx, double cy, double w, double h, Rgb metal, bool lit) {
  const double x0 = cx - w / 2, y0 = cy - h / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0 + h * 0.85);
  cairo_line_to(cr, x0 + w * 0.02, y0 + h * 0.25);
  cairo_line_to(cr, x0 + w * 0.27, y0 + h * 0.55);
  cairo_line_to(cr, x0 + w * 0.5, y0 + h * 0.08);
  cairo_line_to(cr, x0 + w * 0.73, y0 + h * 0.55);
  cairo_line_to(cr, x0 + w * 0.98, y0 + h * 0.25);
  cairo_line_to(cr, x0 + w, y0 + h * 0.85);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y0 + h);
  Rgb hi = shade(metal, lit ? 1.6 : 1.35), lo = shade(metal, 0.6);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  // Keeps the zigzag path for the dark outline that follows.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  color(cr, shade(metal, 0.45));
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  // the band and the jewels
  cairo_rectangle(cr, x0, y0 + h * 0.78, w, h * 0.2);
  color(cr, shade(metal, 0.8));
  cairo_fill(cr);
  const double jy = y0 + h * 0.88;
  // The jewels sit at a quarter, half and three quarters of the width, the middle one blue and the
  // outer two red.
  for (int i = 0; i < 3; ++i) {
    ellipse(cr, x0 + w * (0.25 + 0.25 * i), jy, h * 0.07, h * 0.07);
    color(cr, i == 1 ? hex(0x1a6cff) : hex(0xe01020));
    cairo_fill(cr);
  }
  // One ball for each tip. The comparison with 0.5 is exact because fx holds that very literal,
  // and it picks the height of the taller middle tip.
  for (double fx : {0.02, 0.5, 0.98}) {
    ellipse(cr, x0 + w * fx, y0 + h * (fx == 0.5 ? 0.08 : 0.25), h * 0.08, h * 0.08);
    color(cr, shade(metal, 1.3));
    cairo_fill(cr);
  }
}

// Builds the picture in layers: strip, light from behind, the mark, and for the unlit copy a thin
// shade over everything. The strip covers the whole picture, so nothing from below shows through.
void drawReelSymbol(cairo_t* cr, const Ctx& c, const ReelSymbol& s, bool lit) {
  // the strip behind the symbol: ivory, lit from behind when it is the lit copy
  cairo_rectangle(cr, 0, 0, c.w, c.h);
  if (lit)
    fillVertical(cr, 0, c.h, hex(0xfffdf2), hex(0xfff2c8));
  else
    fillVertical(cr, 0, c.h, hex(0xe2d8c0), hex(0xd4c8ac));
  if (lit) light(cr, c.w / 2, c.h / 2, c.w * 0.55, c.h * 0.7, hex(0xffe680), 0.55);

  const Rgb col = hex(s.color);
  const double h = c.h;
  Text t;
  t.squeeze = 0.9;
  switch (s.mark) {
    case Mark::figure:
      t.size = h * 0.8;
      t.color = lit ? col : shade(col, 0.8);
      t.outline = 0.9;
      // The outline takes a tone near that of the strip, which sets the figure off without a
      // visible border.
      t.outlineColor = lit ? hex(0xffffff) : hex(0xeae0c8);
      text(cr, s.symbol, 2, 0, c.w - 4, h, t);
      break;
    case Mark::badge: {
      // Half the height as radius makes the badge a pill with round ends.
      roundRect(cr, 4, 3, c.w - 8, h - 6, (h - 6) / 2);
      fillVertical(cr, 3, h - 3, shade(col, lit ? 1.35 : 1.1), shade(col, lit ? 0.9 : 0.7));
      // The gradient fill has used up the path, so the same shape is built again for its outline.
      roundRect(cr, 4, 3, c.w - 8, h - 6, (h - 6) / 2);
      color(cr, shade(col, 0.45));
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      t.size = h * 0.62;
      t.color = hex(0xffffff);
      t.alpha = lit ? 1 : 0.88;
      t.shadow = 0.8;
      text(cr, s.symbol, 7, 2, c.w - 14, h - 4, t);
      break;
    }
    case Mark::crown:
      crown(cr, c.w / 2, h / 2, h * 1.25, h * 0.78, col, lit);
      break;
    case Mark::crownS: {
      // Crown and letter share the width around the middle. In a picture of 120 by 40 the crown is
      // 46 wide and runs from 29 to 75, and the box of the S from 76.8 to 100.8, so they do not
      // touch.
      crown(cr, c.w / 2 - h * 0.2, h / 2, h * 1.15, h * 0.74, col, lit);
      Text st;
      st.size = h * 0.62;
      st.color = hex(0xe0101c);
      st.outline = 1.0;
      st.outlineColor = hex(0xffffff);
      text(cr, "S", c.w / 2 + h * 0.42, 0, h * 0.6, h, st);
      break;
    }
    case Mark::triple: {
      roundRect(cr, 2, 4, c.w - 4, h - 8, 4);
      fillVertical(cr, 4, h - 4, shade(col, lit ? 1.5 : 1.15), shade(col, lit ? 0.9 : 0.65));
      t.size = h * 0.56;
      t.color = lit ? hex(0xffe14a) : hex(0xd8b830);
      t.squeeze = 0.8;
      t.shadow = 0.8;
      text(cr, "101010", 4, 4, c.w - 8, h - 8, t);
      break;
    }
    case Mark::gold: {
      const double r = h * 0.44;
      // This light is wider than the coin, whose half width is 1.25 r, so a rim of it stays
      // visible once the coin is painted over it.
      if (lit) light(cr, c.w / 2, h / 2, r * 1.6, r * 1.25, hex(0xffd040), 0.8);
      ellipse(cr, c.w / 2, h / 2, r * 1.25, r);
      // The gradient starts up and to the left of the middle, as if lit from there, and its outer
      // radius of 1.3 r reaches past the coin's long side.
      cairo_pattern_t* p = cairo_pattern_create_radial(c.w / 2 - r * 0.3, h / 2 - r * 0.4, r * 0.1, c.w / 2, h / 2, r * 1.3);
      cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.95, 0.6);
      cairo_pattern_add_color_stop_rgb(p, 1, 0.75, 0.5, 0.0);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
      t.size = h * 0.58;
      t.color = hex(0x6a3c00);
      text(cr, "50", c.w / 2 - r, 0, 2 * r, h, t);
      break;
    }
  }
  if (!lit) {  // unlit rows lie a little deeper in the shade of the cabinet
    cairo_rectangle(cr, 0, 0, c.w, c.h);
    color(cr, {0.1, 0.07, 0.02}, 0.08);
    cairo_fill(cr);
  }
}

// A spinning reel: smears of the strip's colours running down the ivory, a new offset at every step.
void drawSpinning(cairo_t* cr, const Ctx& c, int seed) {
  cairo_rectangle(cr, 0, 0, c.w, c.h);
  fillVertical(cr, 0, c.h, hex(0xf1e7cf), hex(0xe4d8bb));
  const std::array<std::uint32_t, 8> colors = {0xd3141c, 0x1c4fd6, 0xf0b400, 0x0e8d34,
                                               0xe05a00, 0x7d22b4, 0xc0128a, 0x00808a};
  const double period = 36;
  // A still comes with step 0 and is drawn like the first step, which also keeps the offset from
  // going negative.
  const int step = c.step <= 0 ? 1 : c.step;
  // two symbols further down at every step: a pass of four steps runs once round the eight colours
  const double offset = std::fmod((step - 1) * period * 2 + seed * 13, period * 8);
  // Whole periods of the offset choose the colour and the remainder moves the smears. With seed 3,
  // step 1 has offset 39, which puts symbol 64 at y -69; step 2 has offset 111 and puts the same
  // symbol at y 3, which is 72 further down.
  for (int i = -2; i < 8; ++i) {
    const double y = i * period + std::fmod(offset, period);
    const int symbol = i + seed + 64 - static_cast<int>(offset / period);  // the strip runs downwards
    // The 64 added above keeps the number positive, since a negative remainder would become a huge
    // index here. Being a multiple of eight, it does not shift the colours.
    const auto col = hex(colors[static_cast<std::size_t>(symbol % 8)]);
    const double cx = c.w / 2, bw = 20 + (symbol % 3) * 6;
    // Gradient and rectangle cover the same 40 units, and the colour is clear at both ends, so a
    // smear has no hard edge above or below.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - 14, 0, y + 26);
    cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, col.r, col.g, col.b, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
    cairo_rectangle(cr, cx - bw / 2, y - 14, bw, 40);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  // fine streaks of the motion
  for (int k = 0; k < 9; ++k) {
    // The streaks stand 6 units apart and shift by 0 to 3, so they never change places. The shift
    // repeats after four steps, as the smears do, and step 5 equals step 1.
    const double x = c.w / 2 - 24 + k * 6 + ((k * 7 + step * 3) % 4);
    cairo_rectangle(cr, x, 0, 0.7, c.h);
    color(cr, {0.3, 0.25, 0.2}, 0.06);
    cairo_fill(cr);
  }
}

}  // namespace

// The drawers hold references into kSymbols, which lives as long as the program. Each symbol gives
// a dark and a lit picture for the middle reel, and a second pair if it is also in the side list.
void addReels(Library& lib) {
  for (const auto& s : kSymbols) {
    lib.add("w_m_" + std::string(s.symbol), [&s](cairo_t* cr, const Ctx& c) { drawReelSymbol(cr, c, s, false); });
    lib.add("w_m_" + std::string(s.symbol) + "_on", [&s](cairo_t* cr, const Ctx& c) { drawReelSymbol(cr, c, s, true); });
    for (auto side : kSideSymbols)
      if (side == s.symbol) {
        lib.add("w_" + std::string(s.symbol), [&s](cairo_t* cr, const Ctx& c) { drawReelSymbol(cr, c, s, false); });
        lib.add("w_" + std::string(s.symbol) + "_on", [&s](cairo_t* cr, const Ctx& c) { drawReelSymbol(cr, c, s, true); });
      }
  }
  // The last argument marks these pictures as changing with the clip step. The seeds 0, 3 and 5
  // give each reel its own offset and colours, so the three do not run in line.
  lib.add("bg_links", [](cairo_t* cr, const Ctx& c) { drawSpinning(cr, c, 0); }, false);
  lib.add("bg_mitte", [](cairo_t* cr, const Ctx& c) { drawSpinning(cr, c, 3); }, false);
  lib.add("bg_rechts", [](cairo_t* cr, const Ctx& c) { drawSpinning(cr, c, 5); }, false);
}

}  // namespace kwiba::art
