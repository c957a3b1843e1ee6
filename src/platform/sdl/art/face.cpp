// The machine face `bg` and the fixed pictures on it: the reel panel, the menu plate, the three display
// frames, the text plates, the small plates at the middle ladder and the star ring's ground.

#include <array>
#include <cmath>
#include <string>

#include "assets/ladder_lamps.hpp"
#include "platform/sdl/art/digits.hpp"
#include "platform/sdl/art/ladder_frames.hpp"
#include "platform/sdl/art/library.hpp"
#include "platform/sdl/art/paint.hpp"

namespace kwiba::art {
namespace {

using namespace paint;

// Where `bg` is open: the reel windows (the reel pictures lie below it) and the button bay.
struct Hole {
  double x, y, w, h;
};
constexpr std::array<Hole, 3> kReelWindows = {{{191, 250, 60, 140}, {285, 250, 70, 140}, {389, 250, 60, 140}}};
constexpr Hole kButtonBay = {4, 828, 632, 64};

const Rgb kGold = hex(0xe8b030), kGoldDim = hex(0x7a5a1c), kSilver = hex(0xd8dce6);

void panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom, Rgb edge, double edgeW) {
  roundRect(cr, x, y, w, h, r);
  fillVertical(cr, y, y + h, top, bottom);
  roundRect(cr, x + edgeW / 2, y + edgeW / 2, w - edgeW, h - edgeW, r);
  color(cr, edge);
  cairo_set_line_width(cr, edgeW);
  cairo_stroke(cr);
}

// A ladder's frame: the union of its boxes, edged round the outside only.
void ladderFrame(cairo_t* cr, const LadderFrame& f, double r, Rgb top, Rgb bottom, Rgb edge, double edgeW) {
  for (const Box& b : f.boxes) roundRect(cr, b.x, b.y, b.w, b.h, r);
  color(cr, edge);
  cairo_fill(cr);
  for (const Box& b : f.boxes) roundRect(cr, b.x + edgeW, b.y + edgeW, b.w - 2 * edgeW, b.h - 2 * edgeW, r - edgeW);
  const Box all = bounds(f.boxes);
  fillVertical(cr, all.y, all.bottom(), top, bottom);
}

void sideLadderBoard(cairo_t* cr, const LadderFrame& f) {
  ladderFrame(cr, f, 10, hex(0x2a0c16), hex(0x120610), kGoldDim, 1.5);
  // the rail of light behind the rungs
  const Box& column = f.boxes.front();
  const double rail = column.x + column.w / 2;
  cairo_rectangle(cr, rail - 3, column.y + 16, 6, column.h - 32);
  fillVertical(cr, column.y + 16, column.bottom() - 16, hex(0x6a2a14), hex(0x3a1408));
}

void drawFace(cairo_t* cr, const Ctx& c) {
  // the cabinet
  cairo_rectangle(cr, 0, 0, c.w, c.h);
  fillVertical(cr, 0, c.h, hex(0x1c1436), hex(0x0a0716));
  for (int i = 0; i < 40; ++i) {  // a faint fan of rays behind everything
    const double a = -M_PI / 2 + (i - 20) * 0.08;
    cairo_move_to(cr, 320, 320);
    cairo_line_to(cr, 320 + 900 * std::cos(a - 0.018), 320 + 900 * std::sin(a - 0.018));
    cairo_line_to(cr, 320 + 900 * std::cos(a + 0.018), 320 + 900 * std::sin(a + 0.018));
    cairo_close_path(cr);
  }
  color(cr, hex(0x6040a0), 0.05);
  cairo_fill(cr);

  // the top band of the displays
  cairo_rectangle(cr, 0, 0, c.w, 54);
  fillVertical(cr, 0, 54, hex(0x08060e), hex(0x151022));
  cairo_rectangle(cr, 0, 53, c.w, 2);
  color(cr, kGoldDim);
  cairo_fill(cr);

  // the side ladder boards
  const auto& frames = ladderFrames();
  const LadderFrame& left = frames[static_cast<std::size_t>(assets::Ladder::left)];
  const LadderFrame& right = frames[static_cast<std::size_t>(assets::Ladder::right)];
  sideLadderBoard(cr, left);
  sideLadderBoard(cr, right);

  // the logo bay
  panel(cr, 126, 66, 388, 108, 14, hex(0x05040a), hex(0x100c1c), hex(0x3a2e60), 2);

  // the reel cabinet: a chrome-edged bay around the three windows, between the ladder boards
  constexpr double kGap = 6;
  const double cabinetX = bounds(left.boxes).right() + kGap, cabinetRight = bounds(right.boxes).x - kGap;
  panel(cr, cabinetX, 226, cabinetRight - cabinetX, 214, 16, hex(0x2c2640), hex(0x16121f), hex(0x8088a0), 2.5);
  for (const auto& w : kReelWindows) {
    roundRect(cr, w.x - 7, w.y - 7, w.w + 14, w.h + 14, 6);
    color(cr, hex(0x050408));
    cairo_fill(cr);
  }

  // the middle field around the middle ladder and the jackpot bays
  panel(cr, 126, 446, 388, 236, 14, hex(0x141030), hex(0x0c0a1e), hex(0x3a3070), 1.5);
  for (double jx : {110.0, 382.0}) {  // round the jackpot displays
    roundRect(cr, jx + 4, 529, 140, 68, 9);
    color(cr, hex(0x050408));
    cairo_fill_preserve(cr);
    color(cr, kGoldDim);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  // the middle ladder's frame, its ground pictures over it inside the edge
  ladderFrame(cr, frames[static_cast<std::size_t>(assets::Ladder::middle)], kMiddleFrameRadius, hex(kMiddleGroundTop),
              hex(kMiddleGroundTop), hex(0x4a3a80), kMiddleFrameEdge);

  // the star ring's bay
  ellipse(cr, 320, 731, 84, 54);
  color(cr, hex(0x05040a));
  cairo_fill_preserve(cr);
  color(cr, hex(0x3a3070));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);

  // the marquee over the button bay
  panel(cr, 60, 772, 520, 36, 10, hex(0x2a0c16), hex(0x160610), kGoldDim, 1.2);
  Text m;
  m.size = 15;
  m.color = kGold;
  m.letterSpacing = 6;
  m.shadow = 1;
  text(cr, "RISIKO  \xE2\x80\xA2  SONDERSPIELE  \xE2\x80\xA2  JACKPOT", 70, 772, 500, 36, m);

  // the button bay: chrome rim, open inside
  chromeFrame(cr, kButtonBay.x - 2, kButtonBay.y - 2, kButtonBay.w + 4, kButtonBay.h + 4, 8, 3);
  chromeFrame(cr, 1.5, 1.5, c.w - 3, c.h - 3, 10, 3);

  // open the holes
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  for (const auto& w : kReelWindows) cairo_rectangle(cr, w.x, w.y, w.w, w.h);
  roundRect(cr, kButtonBay.x, kButtonBay.y, kButtonBay.w, kButtonBay.h, 6);
  cairo_fill(cr);
  cairo_restore(cr);
}

void drawReelPanel(cairo_t* cr, const Ctx&) {
  // the panel lies at (137, 245) over the reels: frames, glass and the win-line marks
  constexpr double ox = 137, oy = 245;
  for (const auto& w : kReelWindows) {
    const double x = w.x - ox, y = w.y - oy;
    // the curve of the reel drum: dark at top and bottom
    cairo_rectangle(cr, x, y, w.w, w.h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + w.h);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 0, 0, 0, 0.78);
    cairo_pattern_add_color_stop_rgba(p, 0.16, 0, 0, 0, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 0.32, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.68, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.84, 0, 0, 0, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 0, 0, 0, 0.78);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // the sides of the drum
    cairo_rectangle(cr, x, y, w.w, w.h);
    p = cairo_pattern_create_linear(x, 0, x + w.w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 0, 0, 0, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 0.15, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.85, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 0, 0, 0, 0.35);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // a sheen on the glass
    cairo_move_to(cr, x, y + 8);
    cairo_line_to(cr, x + w.w * 0.45, y);
    cairo_line_to(cr, x + w.w * 0.7, y);
    cairo_line_to(cr, x, y + w.h * 0.5);
    cairo_close_path(cr);
    color(cr, {1, 1, 1}, 0.07);
    cairo_fill(cr);
    chromeFrame(cr, x - 2.5, y - 2.5, w.w + 5, w.h + 5, 4, 3);
  }
  // win-line marks: rows 3 and 4 of the side reels, row 3 of the middle reel
  auto arrow = [&](double tipX, double cy, double dir) {
    cairo_move_to(cr, tipX, cy);
    cairo_line_to(cr, tipX - dir * 9, cy - 5);
    cairo_line_to(cr, tipX - dir * 9, cy + 5);
    cairo_close_path(cr);
    color(cr, hex(0xff3020));
    cairo_fill_preserve(cr);
    color(cr, hex(0x600a06));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  };
  for (double rowY : {306.0, 335.0}) {
    arrow(kReelWindows[0].x - ox - 4, rowY - oy, 1);
    arrow(kReelWindows[2].x + kReelWindows[2].w - ox + 4, rowY - oy, -1);
  }
  arrow(kReelWindows[1].x - ox - 4, 320 - oy, 1);
  arrow(kReelWindows[1].x + kReelWindows[1].w - ox + 4, 320 - oy, -1);
}

void drawMenuPlate(cairo_t* cr, const Ctx& c) {
  panel(cr, 2, 2, c.w - 6, c.h - 5, 8, hex(0x1a1530), hex(0x0c0a18), hex(0x4a4070), 1.2);
  Text t;
  t.size = 8;
  t.color = kGoldDim;
  t.letterSpacing = 1;
  text(cr, "KWIBA\n\xE2\x98\x85 \xE2\x98\x85 \xE2\x98\x85", 112, 6, 48, 40, t);
}

void drawMenuButton(cairo_t* cr, const Ctx& c) {
  roundRect(cr, 1, 1, c.w - 2, c.h - 2, 8);
  fillVertical(cr, 1, c.h - 1, hex(0x5a6078), hex(0x2a2e40));
  chromeFrame(cr, 1, 1, c.w - 2, c.h - 2, 8, 1.6);
  // three bars and the word
  for (int i = 0; i < 3; ++i) {
    roundRect(cr, 12, 11 + i * 6, 18, 3, 1.5);
    color(cr, kSilver);
    cairo_fill(cr);
  }
  Text t;
  t.size = 15;
  t.color = hex(0xf0f2f8);
  t.shadow = 1;
  t.letterSpacing = 1;
  text(cr, "MEN\xC3\x9C", 34, 2, c.w - 40, c.h - 4, t);
}

// The places of a display's digits: stage x of each place, the style of each, the row's stage y.
struct DisplayArt {
  std::string_view symbol;
  double x, y;            // the frame's stage place
  std::string_view label;
  double labelX, labelW;  // inside the frame
  double rowY;
  std::array<double, 12> placeX;
  std::string_view styles;  // style letter per place, place 1 first
  int commaAfterPlace;      // the decimal comma stands left of this place (0: none)
};

const DisplayArt kDisplays[] = {
    {"display_muenzspeicher", 275, -3, "M\xC3\x9CNZSPEICHER", 8, 104, 17, {370, 358, 339, 320, 301}, "yyrrr", 2},
    {"display_sonderspiele", 170, -2, "SONDERSPIELE", 6, 90, 17, {246, 227, 208, 189}, "rrrr", 0},
    {"display_coins", 400, -2, "GUTHABEN", 24, 214, 13,
     {622, 610, 590, 572, 554, 536, 518, 500, 482, 464, 446, 428}, "yygggggggggg", 2},
};

void drawDisplayFrame(cairo_t* cr, const Ctx& c, const DisplayArt& d) {
  roundRect(cr, 1, 3, c.w - 2, c.h - 4, 6);
  fillVertical(cr, 3, c.h - 1, hex(0x0a0606), hex(0x120a0a));
  chromeFrame(cr, 1, 3, c.w - 2, c.h - 4, 6, 1.8);
  Text t;
  t.size = 7.5;
  t.color = hex(0x9aa0b8);
  t.letterSpacing = 0.8;
  t.align = Align::left;
  text(cr, d.label, d.labelX, 4, d.labelW, 10, t);
  for (std::size_t i = 0; i < d.styles.size(); ++i) {
    const auto& s = digitStyle(d.styles[i]);
    const Size glyph = symbolSize(std::string(1, s.letter) + "8");
    const double w = glyph.w;
    const double gx = d.placeX[i] - d.x, gy = d.rowY - d.y;
    sevenSegment(cr, gx + 1.5, gy + s.top + 1, w - 3, glyph.h - s.top - 2, -1, s.color);
  }
  if (d.commaAfterPlace > 0) {
    const std::size_t i = static_cast<std::size_t>(d.commaAfterPlace - 1);
    const double cx = d.placeX[i] - d.x - 1.2, cy = d.rowY - d.y + 25;
    ellipse(cr, cx, cy, 1.4, 1.4);
    color(cr, digitStyle(d.styles[i]).color);
    cairo_fill(cr);
  }
}

struct PlateArt {
  std::string_view symbol;
  std::string_view words;
  double x, w;  // the visible part inside the picture
  double size;
  bool gold;
  bool framed;
};

const PlateArt kPlates[] = {
    {"text_1", "SUPER-RISIKO", 4, 178, 17, true, true},
    {"text_2", "JACK\nPOT", 2, 68, 21, true, false},
    {"text_3", "JACK\nPOT", 2, 68, 21, true, false},
    {"text_4", "STERN", 0, 120, 15, false, false},
    {"text_5", "RISIKO", 27, 120, 15, false, false},
    {"text_6", "RISIKO\nLINKS", 0, 53, 9, false, false},
    {"text_7", "RISIKO\nRECHTS", 0, 53, 9, false, false},
    {"tafel_1", "\xE2\x96\xB6\xE2\x96\xB6\xE2\x96\xB6", 2, 60, 11, true, true},
    {"tafel_2", "GROSSE", 2, 58, 9, false, true},
    {"tafel_3", "\xE2\x97\x80\xE2\x97\x80\xE2\x97\x80", 22, 60, 11, true, true},
    {"tafel_4", "AUSSPIELUNG", 19, 58, 8, false, true},
};

void drawPlate(cairo_t* cr, const Ctx& c, const PlateArt& p) {
  if (p.framed) panel(cr, p.x, 1, p.w, c.h - 2, 5, hex(0x2a2040), hex(0x141022), hex(0x5a4a80), 1);
  Text t;
  t.size = p.size;
  t.color = p.gold ? kGold : kSilver;
  t.shadow = 1;
  t.letterSpacing = p.size > 12 ? 2 : 0.6;
  if (p.gold) {
    t.outline = 0.6;
    t.outlineColor = hex(0x4a2a00);
  }
  text(cr, p.words, p.x + 3, 1, p.w - 6, c.h - 2, t);
}

void drawStarRingGround(cairo_t* cr, const Ctx& c) {
  const double cx = 72, cy = 44;
  ellipse(cr, cx, cy, 71, 46);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy - 10, 5, cx, cy, 72);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.22, 0.16, 0.40);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.06, 0.04, 0.12);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  ellipse(cr, cx, cy, 70, 45);
  color(cr, kGoldDim);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  ellipse(cr, cx, cy, 46, 24);
  color(cr, hex(0x3a3070));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  Text t;
  t.size = 10;
  t.color = kGold;
  t.letterSpacing = 1;
  t.shadow = 0.8;
  text(cr, "STERN\nRISIKO", cx - 40, cy - 20, 80, 40, t);
  (void)c;
}

}  // namespace

void addFace(Library& lib) {
  lib.add("bg", drawFace);
  lib.add("walzenpanel", drawReelPanel);
  lib.add("menu", drawMenuPlate);
  lib.add("button_menu", drawMenuButton);
  for (const auto& d : kDisplays) lib.add(std::string(d.symbol), [&d](cairo_t* cr, const Ctx& c) { drawDisplayFrame(cr, c, d); });
  for (const auto& p : kPlates) lib.add(std::string(p.symbol), [&p](cairo_t* cr, const Ctx& c) { drawPlate(cr, c, p); });
  lib.add("kwiba_risiko_bg", drawStarRingGround);
}

}  // namespace kwiba::art
