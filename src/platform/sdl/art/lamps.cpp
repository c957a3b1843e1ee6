// The lamps of the face: every ladder rung, the top, START, bonus and 100-games lamps, the draw plate,
// the stars of the ring and the two red dots. Each lamp has a dark face (its name) and a lit face
// (its name + "_on"); both are drawn from one line of the table.

#include <array>
#include <cmath>
#include <string>

#include "platform/sdl/art/ladder_frames.hpp"
#include "platform/sdl/art/library.hpp"
#include "platform/sdl/art/paint.hpp"

namespace kwiba::art {
namespace {

using namespace paint;

enum class Look {
  money,    // a coin rung: the value in large figures
  games,    // a special-games rung: the number, "SONDERSPIELE" below
  ultra,    // ultra special games: the number, "ULTRA" below
  zero,     // the zero lamp at the foot of a ladder
  word,     // one word on a lamp (BONUS)
  upright,  // a narrow upright badge with its word turned (START)
  plate,    // the wide draw plate of the middle ladder
};

// Rows that give no box leave glass at zero width, which glassOf reads as "use the whole picture".
// A box is needed where the picture is larger than its lamp or the lamp sits off centre in it.
struct LampArt {
  std::string_view name;
  Look look;
  std::string_view label;
  std::uint32_t color;
  Box glass = {0, 0, 0, 0};  // inside its picture; w <= 0: the whole picture with a small margin
};

constexpr std::uint32_t kCoin = 0xffa616, kGames = 0xff3426, kTopGames = 0xff5c10, kUltra = 0xe83cff,
                        kUltra30 = 0xa070ff, kHundred = 0xffd42a, kStart = 0x2cff5a, kBonus = 0x28d4ff,
                        kZero = 0xf2efe6, kMiddle = 0x37b6ff, kPlate = 0xffc21e;

// The drawers made in addLamps keep references to these rows, so the table has to live as long as
// the library does. Names must be unique: lampGlassInPicture takes the first match.
const LampArt kLampArt[] = {
    // left ladder
    {"r_00_L", Look::zero, "0", kZero},
    {"r_30", Look::money, "0,30", kCoin},
    {"r_70", Look::money, "0,70", kCoin},
    {"r_150", Look::money, "1,50", kCoin},
    {"r_310", Look::money, "3,10", kCoin},
    {"r_2s", Look::games, "2 S", kGames},
    {"r_5s", Look::games, "5 S", kGames},
    {"r_10s", Look::games, "10 S", kGames},
    {"r_20s", Look::games, "20 S", kGames},
    {"r_40s", Look::games, "40 S", kTopGames},
    {"r_40m", Look::ultra, "40 S", kUltra},
    {"r_100m_L", Look::games, "100 S", kHundred, {29.5, 3, 78, 34}},
    {"r_30m", Look::ultra, "30 S", kUltra30, {5.5, 2.5, 74, 29}},
    {"START_links", Look::upright, "START", kStart, {117, 2, 30, 56}},
    {"bonus_links", Look::word, "BONUS", kBonus, {3, 3, 92, 28}},
    // right ladder
    {"r_00_R", Look::zero, "0", kZero},
    {"r_40", Look::money, "0,40", kCoin},
    {"r_90", Look::money, "0,90", kCoin},
    {"r_180", Look::money, "1,80", kCoin},
    {"r_370", Look::money, "3,70", kCoin},
    {"r_3s", Look::games, "3 S", kGames, {66.5, 2.5, 75, 45}},
    {"r_6s", Look::games, "6 S", kGames},
    {"r_12s", Look::games, "12 S", kGames},
    {"r_25s", Look::games, "25 S", kGames},
    {"r_50s", Look::games, "50 S", kTopGames},
    {"r_50m", Look::ultra, "50 S", kUltra},
    {"r_100_R", Look::games, "100 S", kHundred, {2.5, 3, 78, 34}},
    {"r_30m_R", Look::ultra, "30 S", kUltra30, {2.5, 2.5, 74, 29}},
    {"START_rechts", Look::upright, "START", kStart, {3, 2, 30, 56}},
    {"bonus_rechts", Look::word, "BONUS", kBonus, {15, 3, 92, 28}},
    // middle ladder and its draw plate
    {"r_00_m", Look::zero, "0", kZero},
    {"r_50_m", Look::money, "0,50", kMiddle},
    {"r_100_m", Look::money, "1,00", kMiddle},
    {"r_200_m", Look::money, "2,00", kMiddle},
    {"r_400_m", Look::money, "4,00", kMiddle},
    {"r_4s_m", Look::games, "4 S", kGames},
    {"tafel_mitte_aussp", Look::plate, "AUSSPIELUNG", kPlate, {24, 6, 236, 31}},
};

// The margin of 2.5 on each side leaves room for part of the lit halo. A picture of 80 by 40 gives
// a glass of 75 by 35 at (2.5, 2.5).
Box wholePicture(double w, double h) { return {2.5, 2.5, w - 5, h - 5}; }

// Both the drawing and lampGlassInPicture take the box from here, so the glass a frame is measured
// from is the glass that is drawn.
Box glassOf(const LampArt& a, double w, double h) { return a.glass.w > 0 ? a.glass : wholePicture(w, h); }

// Paints the body first and the label over it. All sizes and insets follow from the glass box, so
// a lamp keeps its proportions when its box changes.
void drawLamp(cairo_t* cr, const Ctx& c, const LampArt& a, bool lit) {
  const Box f = glassOf(a, c.w, c.h);
  const Rgb col = hex(a.color);
  // Half the height turns the short sides into half circles; roundRect lowers the radius further
  // if the glass is narrower than it is high.
  const double radius = a.look == Look::zero ? f.h / 2 : 6;
  lampBody(cr, f.x, f.y, f.w, f.h, radius, col, lit);

  Text t;
  // A lit lamp carries dark writing on bright glass, a dark lamp brighter writing on deep glass,
  // so the factor is smaller when lit.
  t.color = lit ? shade(col, 0.28) : shade(col, 0.62);
  // The zero lamp is nearly white, and shading it would give plain grey; lit, it takes a fixed
  // brown instead.
  if (lit && (a.look == Look::zero)) t.color = hex(0x4a3a20);
  t.shadow = 0;
  if (!lit) t.alpha = 0.85;
  switch (a.look) {
    case Look::money:
      t.size = f.h * 0.62;
      t.squeeze = 0.92;
      text(cr, a.label, f.x + 3, f.y, f.w - 6, f.h, t);
      break;
    case Look::zero:
      t.size = f.h * 0.66;
      text(cr, a.label, f.x, f.y, f.w, f.h, t);
      break;
    case Look::games:
    case Look::ultra: {
      t.size = f.h * 0.50;
      t.squeeze = 0.95;
      // The number fills the band from 6 to 62 percent of the glass height and the caption the
      // band from 62 to 92 percent. On a glass 40 high that is 2.4 to 24.8 and 24.8 to 36.8, so
      // the two cannot run into each other.
      text(cr, a.label, f.x + 3, f.y + f.h * 0.06, f.w - 6, f.h * 0.56, t);
      // The copy keeps the colour and alpha chosen above, so number and caption change together
      // between lit and dark.
      Text s = t;
      s.size = f.h * 0.19;
      s.squeeze = 0.9;
      s.letterSpacing = 0.2;
      text(cr, a.look == Look::ultra ? "ULTRA" : "SONDERSPIELE", f.x + 4, f.y + f.h * 0.62, f.w - 8, f.h * 0.3, s);
      break;
    }
    case Look::word:
      t.size = f.h * 0.6;
      t.letterSpacing = 1.5;
      text(cr, a.label, f.x + 4, f.y, f.w - 8, f.h, t);
      break;
    case Look::upright: {
      cairo_save(cr);
      // The origin moves to the middle of the glass before the turn, so the word turns about that
      // point. Afterwards x runs up the lamp, and the text box swaps its sides: a glass of 30 by
      // 56 gives a box 50 long and 30 high, centred on the origin.
      cairo_translate(cr, f.x + f.w / 2, f.y + f.h / 2);
      cairo_rotate(cr, -M_PI / 2);
      // The letters stand across the lamp, so their size follows from its width and not from its
      // height.
      t.size = f.w * 0.56;
      t.letterSpacing = 1;
      text(cr, a.label, -f.h / 2 + 3, -f.w / 2, f.h - 6, f.w, t);
      cairo_restore(cr);
      break;
    }
    case Look::plate:
      t.size = f.h * 0.55;
      t.letterSpacing = 3;
      text(cr, a.label, f.x + 6, f.y, f.w - 12, f.h, t);
      break;
  }
}

void drawStar(cairo_t* cr, const Ctx& c, bool lit) {
  // With a point on top, a five-pointed star reaches its full radius upwards but only about 0.81
  // of it downwards; the centre lies 0.6 lower to even that out.
  const double cx = c.w / 2, cy = c.h / 2 + 0.6;
  if (lit) {
    light(cr, cx, cy, c.w / 2, c.h / 2, hex(0xffe060), 0.9);
    star(cr, cx, cy, c.w * 0.44, c.w * 0.19, 5);
    color(cr, hex(0xfff3b0));
    // Keeps the path, so that the outline below runs along the same star.
    cairo_fill_preserve(cr);
    color(cr, hex(0xffb000));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  } else {
    star(cr, cx, cy, c.w * 0.42, c.w * 0.18, 5);
    color(cr, hex(0x3a2e12));
    cairo_fill_preserve(cr);
    color(cr, hex(0x6a5624));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
}

void drawDot(cairo_t* cr, const Ctx& c, std::string_view letter, bool lit) {
  const Rgb red = hex(0xff2a20);
  const double r = c.h / 2 - 1;
  // This light is one unit larger than the square; the clip in drawSymbol cuts it at the picture's
  // edge.
  if (lit) light(cr, c.h / 2, c.h / 2, c.h / 2 + 1, c.h / 2 + 1, red, 0.9);
  ellipse(cr, c.h / 2, c.h / 2, r, r);
  if (lit) {
    // The inner circle is shifted 1.5 up and to the left, which puts the bright spot off centre
    // and makes the dot look round.
    cairo_pattern_t* p = cairo_pattern_create_radial(c.h / 2 - 1.5, c.h / 2 - 1.5, 0.5, c.h / 2, c.h / 2, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.92, 0.85);
    cairo_pattern_add_color_stop_rgb(p, 1, 1, 0.15, 0.1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  } else {
    color(cr, shade(red, 0.28));
    cairo_fill(cr);
  }
  Text t;
  t.size = c.h * 0.85;
  t.align = Align::left;
  t.color = lit ? hex(0xffd0c8) : hex(0x7a4a46);
  text(cr, letter, c.h + 1.5, 0, c.w - c.h - 1.5, c.h, t);
}

}  // namespace

// An unknown name is no error here: it gets the same box as a picture that is not in the table.
Box lampGlassInPicture(std::string_view symbol, double w, double h) {
  for (const auto& a : kLampArt)
    if (a.name == symbol) return glassOf(a, w, h);
  return wholePicture(w, h);  // the stars and the red dots
}

void addLamps(Library& lib) {
  for (const auto& a : kLampArt) {
    // The capture refers to the table row itself, not to a copy local to the loop, and so stays
    // valid after addLamps returns.
    lib.add(std::string(a.name), [&a](cairo_t* cr, const Ctx& c) { drawLamp(cr, c, a, false); });
    lib.add(std::string(a.name) + "_on", [&a](cairo_t* cr, const Ctx& c) { drawLamp(cr, c, a, true); });
  }
  lib.add("kwiba_risiko_stern", [](cairo_t* cr, const Ctx& c) { drawStar(cr, c, false); });
  lib.add("kwiba_risiko_stern_on", [](cairo_t* cr, const Ctx& c) { drawStar(cr, c, true); });
  lib.add("punkt_red_s", [](cairo_t* cr, const Ctx& c) { drawDot(cr, c, "S", false); });
  lib.add("punkt_red_s_on", [](cairo_t* cr, const Ctx& c) { drawDot(cr, c, "S", true); });
  lib.add("punkt_red_u", [](cairo_t* cr, const Ctx& c) { drawDot(cr, c, "U", false); });
  lib.add("punkt_red_u_on", [](cairo_t* cr, const Ctx& c) { drawDot(cr, c, "U", true); });
}

}  // namespace kwiba::art
