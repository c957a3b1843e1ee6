// The settings window `_fenster_menu` with its controls, and the two tap targets over the displays.
// The window fades in over clip steps 1-7 and out over 8-14; its children fade with it.

#include <algorithm>
#include <string>

#include "platform/sdl/art/library.hpp"
#include "platform/sdl/art/paint.hpp"

namespace kwiba::art {
namespace {

using namespace paint;

// Draws the settings window piece by piece and hands each painter to the library under a picture
// name. A painter lays out its piece from 0,0 within c.w by c.h and keeps nothing between calls,
// so the same Ctx gives the same picture. Only the slider knob shows text from c.text; the other
// words are fixed here. The fade is worked out apart from the painting, from the clip step alone,
// and is registered under the frame's name.
constexpr int kOpenStep = 7, kClosedStep = 14;

// Step 0 and below give the end values {1, 0}, the same as the fully open step 7.
Fade windowFade(int step) {
  if (step <= 0) return {1, 0};
  // Closing counts down from the step after the open one, so nothing jumps: step 7 gives 7, step 8
  // gives 6, step 14 gives 0. The max holds later steps at 0 instead of letting them go negative.
  const int shown = step <= kOpenStep ? step : std::max(0, kClosedStep - step);
  // The cast keeps this from being an integer division, which would give 0 for each step short of
  // fully open. Step 1 gives t = 1/7 and a second value of about 20.6; step 7 gives 1 and 0.
  const double t = static_cast<double>(shown) / kOpenStep;
  return {t, (1 - t) * 24};
}

void drawWindowFrame(cairo_t* cr, const Ctx& c) {
  roundRect(cr, 0, 0, c.w, c.h, 16);
  color(cr, {0, 0, 0}, 0.5);
  cairo_fill(cr);
}

void drawWindowGround(cairo_t* cr, const Ctx& c) {
  roundRect(cr, 4, 4, c.w - 8, c.h - 8, 13);
  fillVertical(cr, 4, c.h - 4, hex(0x2c2648), hex(0x14101f));
  chromeFrame(cr, 4, 4, c.w - 8, c.h - 8, 13, 3);
  Text title;
  title.size = 20;
  title.color = hex(0xffc21c);
  title.letterSpacing = 3;
  title.shadow = 1.2;
  text(cr, "EINSTELLUNGEN", 30, 14, c.w - 100, 40, title);
  cairo_rectangle(cr, 24, 58, c.w - 48, 1.2);
  color(cr, hex(0x5a4a80));
  cairo_fill(cr);
  Text label;
  label.size = 12;
  label.color = hex(0xe0e2f0);
  label.letterSpacing = 0.5;
  // The two escaped bytes are one UTF-8 letter. A hex escape runs on through hex digits, so it
  // ends here only because R is not one; a following A to F or digit would need a split literal.
  text(cr, "LAUT-\nST\xC3\x84RKE", 20, 100, 105, 56, label);
  cairo_rectangle(cr, 24, 262, c.w - 48, 1.2);
  color(cr, hex(0x5a4a80));
  cairo_fill(cr);
}

void drawSliderTrack(cairo_t* cr, const Ctx& c) {
  // the knob's centre runs from x 20 to 220 (its place 0..200)
  roundRect(cr, 14, c.h / 2 - 4, c.w - 28, 8, 4);
  fillVertical(cr, c.h / 2 - 4, c.h / 2 + 4, hex(0x050408), hex(0x30283c));
  // The outline needs its path laid again, as cairo_stroke draws only the current path.
  roundRect(cr, 14, c.h / 2 - 4, c.w - 28, 8, 4);
  color(cr, hex(0x7a7090));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Eleven marks stand 20 apart, from x 20 to 220, matching the knob's travel; the 0.5 centres
  // each on its place. Marks 0, 5 and 10 are 3 high and touch the edge, the others are 1.5 high
  // and start 2 further in. These places are fixed and do not follow c.w.
  for (int i = 0; i <= 10; ++i) {
    cairo_rectangle(cr, 20 + i * 20 - 0.5, i % 5 == 0 ? 0 : 2, 1, i % 5 == 0 ? 3 : 1.5);
    // The bottom row mirrors the top: a short mark starts at c.h - 3.5 and ends 2 above the lower
    // edge.
    cairo_rectangle(cr, 20 + i * 20 - 0.5, c.h - (i % 5 == 0 ? 3 : 1.5) - (i % 5 == 0 ? 0 : 2), 1, i % 5 == 0 ? 3 : 1.5);
  }
  color(cr, hex(0x8a80a8));
  cairo_fill(cr);
}

void drawSliderKnob(cairo_t* cr, const Ctx& c) {
  roundRect(cr, 1, 1, c.w - 2, c.h - 2, 7);
  fillVertical(cr, 1, c.h - 1, hex(0xffd45a), hex(0xc07a00));
  roundRect(cr, 1, 1, c.w - 2, c.h - 2, 7);
  color(cr, hex(0x5a3600));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  Text t;
  t.size = 12;
  t.color = hex(0x2a1800);
  text(cr, c.text, 3, 2, c.w - 6, c.h - 4, t);
}

void drawLabel(cairo_t* cr, const Ctx& c, std::string_view words) {
  Text t;
  t.size = 12;
  t.color = hex(0xe0e2f0);
  t.letterSpacing = 0.5;
  text(cr, words, 0, 0, c.w, c.h, t);
}

void drawWindowButton(cairo_t* cr, const Ctx& c, std::string_view words, std::uint32_t tint) {
  const Rgb col = hex(tint);
  roundRect(cr, 1, 1, c.w - 2, c.h - 2, 9);
  fillVertical(cr, 1, c.h - 1, shade(col, 1.15), shade(col, 0.55));
  chromeFrame(cr, 1, 1, c.w - 2, c.h - 2, 9, 1.8);
  Text t;
  t.size = 14;
  t.color = hex(0xffffff);
  t.shadow = 1;
  t.letterSpacing = 1;
  text(cr, words, 6, 2, c.w - 12, c.h - 4, t);
}

void drawClose(cairo_t* cr, const Ctx& c) {
  ellipse(cr, c.w / 2, c.h / 2, c.w / 2 - 2, c.h / 2 - 2);
  fillVertical(cr, 2, c.h - 2, hex(0xff5a50), hex(0xa01010));
  ellipse(cr, c.w / 2, c.h / 2, c.w / 2 - 2, c.h / 2 - 2);
  color(cr, hex(0xffd0d0));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // Each arm reaches a fifth of the width from the centre both ways, so a width of 40 gives 8.
  const double d = c.w * 0.2;
  cairo_move_to(cr, c.w / 2 - d, c.h / 2 - d);
  cairo_line_to(cr, c.w / 2 + d, c.h / 2 + d);
  cairo_move_to(cr, c.w / 2 + d, c.h / 2 - d);
  cairo_line_to(cr, c.w / 2 - d, c.h / 2 + d);
  // Cap, width and colour count when the stroke is made, so setting them after the lines still
  // shapes both arms.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 4);
  color(cr, hex(0xffffff));
  cairo_stroke(cr);
}

void drawNothing(cairo_t*, const Ctx&) {}

}  // namespace

void addWindows(Library& lib) {
  lib.add("_fenster_menu", drawWindowFrame);
  lib.addFade("_fenster_menu", windowFade);
  lib.add("menu_fenster", drawWindowGround);
  lib.add("slider", drawSliderTrack);
  lib.add("slider_head", drawSliderKnob);
  // The lambdas fix the words and the tint, leaving the two-argument form that the plain painters
  // already have.
  lib.add("menu_auszahlquote", [](cairo_t* cr, const Ctx& c) { drawLabel(cr, c, "AUSZAHL-\nQUOTE"); });
  lib.add("menu_reset", [](cairo_t* cr, const Ctx& c) { drawWindowButton(cr, c, "RESET", 0xc03a20); });
  lib.add("btn_vollbild", [](cairo_t* cr, const Ctx& c) { drawWindowButton(cr, c, "VOLLBILD", 0x3a5ac8); });
  lib.add("menu_exit", [](cairo_t* cr, const Ctx& c) { drawWindowButton(cr, c, "BEENDEN", 0x5a5a6a); });
  lib.add("xx", drawClose);
  // the tap targets lie invisibly over the displays
  for (const char* name : {"display_coins2", "display_muenzspeicher2", "button_light2"}) lib.add(name, drawNothing);
  // the lamp animators and the START lamp clip have no picture
  for (const char* name : {"START_blinken", "automatik_start_19", "risiko_automatik_23", "bonus_blinken_22",
                           "sonderspiele_SU_blinken_20", "volume_17", "kwiba_lauflicht_26", "gewinn_blinken_24",
                           "logo_blinken_25", "sonderspiele_leuchten_blinken_18"})
    lib.add(name, drawNothing);
}

}  // namespace kwiba::art
