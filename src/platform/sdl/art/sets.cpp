// The picture sets: the 23 logo frames, the seven backgrounds of the middle ladder, the jackpot level
// displays and the three re-spin mode pictures.

#include <cmath>
#include <string>

#include "platform/sdl/art/ladder_frames.hpp"
#include "platform/sdl/art/library.hpp"
#include "platform/sdl/art/paint.hpp"

namespace kwiba::art {
namespace {

using namespace paint;

constexpr int kLogoFrames = 23;
constexpr int kRestFrame = 11;  // the logo that stands while a game runs

// A logo frame: a ring of bulbs round the name, a light that runs round the ring and a gleam that
// crosses the letters; the rest frame has every bulb lit.
void drawLogo(cairo_t* cr, const Ctx& c, int frame) {
  const double x = 4, y = 17, w = c.w - 8, h = c.h - 19;
  roundRect(cr, x, y, w, h, 14);
  fillVertical(cr, y, y + h, hex(0x3a0a1a), hex(0x16040c));
  chromeFrame(cr, x, y, w, h, 14, 2.5);

  // the bulbs, evenly along the rounded rectangle's edge
  constexpr int kBulbs = 44;
  const double bx = x + 8, by = y + 7, bw = w - 16, bh = h - 14;
  const double perimeter = 2 * (bw + bh);
  for (int i = 0; i < kBulbs; ++i) {
    double d = perimeter * i / kBulbs, px, py;
    if (d < bw) { px = bx + d; py = by; }
    else if ((d -= bw) < bh) { px = bx + bw; py = by + d; }
    else if ((d -= bh) < bw) { px = bx + bw - d; py = by + bh; }
    else { d -= bw; px = bx; py = by + bh - d; }
    const bool lit = frame == kRestFrame || (i + frame) % 4 == 0 || (i + frame) % 4 == 1;
    if (lit) light(cr, px, py, 4.5, 4.5, hex(0xffd860), 0.9);
    ellipse(cr, px, py, 2.2, 2.2);
    color(cr, lit ? hex(0xfff6c0) : hex(0x5a4420));
    cairo_fill(cr);
  }

  // the name
  Text t;
  t.size = 52;
  t.letterSpacing = 8;
  t.color = hex(0xffc21c);
  t.outline = 2.0;
  t.outlineColor = hex(0x5a1a00);
  t.shadow = 2.5;
  text(cr, "KWIBA", x + 20, y + 8, w - 40, h - 30, t);
  Text s;
  s.size = 11;
  s.letterSpacing = 4;
  s.color = hex(0xf0e0ff);
  text(cr, "SUPER \xE2\x80\xA2 RISIKO \xE2\x80\xA2 AUTOMAT", x + 30, y + h - 26, w - 60, 14, s);

  // the gleam: a bright slanted band that crosses from left to right over the frames
  if (frame != kRestFrame) {
    const double gx = x + 10 + (w - 20) * frame / (kLogoFrames - 1.0);
    cairo_save(cr);
    roundRect(cr, x + 3, y + 3, w - 6, h - 6, 12);
    cairo_clip(cr);
    cairo_move_to(cr, gx - 14, y + h);
    cairo_line_to(cr, gx + 4, y);
    cairo_line_to(cr, gx + 22, y);
    cairo_line_to(cr, gx + 4, y + h);
    cairo_close_path(cr);
    color(cr, {1, 1, 0.9}, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// Behind the middle ladder: a column of light that stands higher with each of the seven pictures. The
// edge round it is the frame's, drawn with the face.
void drawMiddleGround(cairo_t* cr, const Ctx& c, int level) {
  constexpr double e = kMiddleFrameEdge, r = kMiddleFrameRadius - kMiddleFrameEdge;
  const double w = c.w - 2 * e, h = c.h - 2 * e;
  roundRect(cr, e, e, w, h, r);
  fillVertical(cr, e, e + h, hex(kMiddleGroundTop), hex(0x0a0618));
  const double fill = h * level / 6.0;
  if (level > 0) {
    cairo_save(cr);
    roundRect(cr, e, e, w, h, r);
    cairo_clip(cr);
    cairo_rectangle(cr, e, e + h - fill, w, fill);
    const Rgb low = hex(0x8a1aa0), high = level == 6 ? hex(0xffc830) : hex(0xd04aa0);
    fillVertical(cr, e + h - fill, e + h, shade(high, 0.9), shade(low, 0.7), 0.75);
    light(cr, c.w / 2, e + h - fill, w * 0.7, 14, hex(0xffe0a0), 0.5);
    cairo_restore(cr);
  }
  for (int i = 1; i < 6; ++i) {  // the level marks
    cairo_rectangle(cr, 3, c.h * i / 6.0, 6, 1.2);
    cairo_rectangle(cr, c.w - 9, c.h * i / 6.0, 6, 1.2);
  }
  color(cr, hex(0x6a5aa0), 0.8);
  cairo_fill(cr);
}

// A jackpot display: three level lamps, `level` of them lit.
// Its box stands in from the picture's sides, clear of the side ladder's frame and the middle one's.
void drawJackpot(cairo_t* cr, const Ctx& c, int level, bool left) {
  constexpr double x = 6;
  const double w = c.w - 2 * x;
  roundRect(cr, x, 1, w, c.h - 2, 8);
  fillVertical(cr, 1, c.h - 1, hex(0x1a1010), hex(0x0a0606));
  chromeFrame(cr, x, 1, w, c.h - 2, 8, 1.6);
  Text t;
  t.size = 8;
  t.color = hex(0xc0a060);
  t.letterSpacing = 1.5;
  text(cr, left ? "JACKPOT LINKS" : "JACKPOT RECHTS", x + 5, 4, w - 10, 12, t);
  static constexpr std::string_view kNames[] = {"I", "II", "III"};
  const Rgb gold = hex(0xffb418);
  const double lw = (w - 22) / 3.0;
  for (int i = 0; i < 3; ++i) {
    const double lx = x + 7 + i * (lw + 4);
    lampBody(cr, lx, 19, lw, c.h - 26, 5, shade(gold, 1.0 - 0.12 * (2 - i)), i < level);
    Text n;
    n.size = 18;
    n.color = i < level ? hex(0x4a2a00) : hex(0x6a5020);
    n.alpha = i < level ? 1 : 0.9;
    text(cr, kNames[i], lx, 19, lw, c.h - 26, n);
  }
}

// The re-spin mode that Start selects: 1 never, 2 automatic, 3 keeps the crowns.
void drawRespinMode(cairo_t* cr, const Ctx& c, int mode) {
  roundRect(cr, 0.5, 0.5, c.w - 1, c.h - 1, c.h / 2);
  fillVertical(cr, 0.5, c.h - 0.5, hex(0x1a1628), hex(0x0c0a14));
  roundRect(cr, 0.5, 0.5, c.w - 1, c.h - 1, c.h / 2);
  color(cr, hex(0x4a4070));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  Text t;
  t.size = 8.5;
  t.align = Align::left;
  t.color = hex(0xb0b4c8);
  t.letterSpacing = 0.8;
  text(cr, "NACHSTART", 10, 0, 62, c.h, t);
  for (int i = 1; i <= 3; ++i) {
    const double px = 80 + (i - 1) * 13, py = c.h / 2;
    if (i == mode) light(cr, px, py, 7, 7, hex(0x40ff70), 0.9);
    ellipse(cr, px, py, 3.6, 3.6);
    color(cr, i == mode ? hex(0xd0ffd8) : hex(0x1e4a28));
    cairo_fill(cr);
  }
  static constexpr std::string_view kModes[] = {"AUS", "AUTOMATIK", "OHNE KRONE"};
  Text m = t;
  m.color = hex(0x60ff80);
  text(cr, kModes[mode - 1], 120, 0, c.w - 128, c.h, m);
}

}  // namespace

void addPictureSets(Library& lib) {
  for (int i = 0; i < kLogoFrames; ++i)
    lib.add("logo_" + std::to_string(i), [i](cairo_t* cr, const Ctx& c) { drawLogo(cr, c, i); });
  for (int i = 0; i <= 6; ++i)
    lib.add("mitte_bg_" + std::to_string(i), [i](cairo_t* cr, const Ctx& c) { drawMiddleGround(cr, c, i); });
  for (int i = 0; i <= 3; ++i) {
    lib.add("jackpot_L_" + std::to_string(i), [i](cairo_t* cr, const Ctx& c) { drawJackpot(cr, c, i, true); });
    lib.add("jackpot_R_" + std::to_string(i), [i](cairo_t* cr, const Ctx& c) { drawJackpot(cr, c, i, false); });
  }
  for (int i = 1; i <= 3; ++i)
    lib.add("automatik_" + std::to_string(i), [i](cairo_t* cr, const Ctx& c) { drawRespinMode(cr, c, i); });
}

}  // namespace kwiba::art
