// The panel buttons: one look per clip step. An enabled button shows its lit look at clip steps 1-3 and
// its dark look from step 4 on, so it blinks; a disabled one only ever reaches the dark steps. The
// Autostart button is dark at steps 1-19 and lit, pulsing, from step 20 on.

#include <string>

#include "platform/sdl/art/library.hpp"
#include "platform/sdl/art/paint.hpp"

namespace kwiba::art {
namespace {

using namespace paint;

struct ButtonArt {
  std::string_view symbol;
  std::string_view label;  // empty: the label is the child's (Autostart)
  std::uint32_t color;
  int firstLitStep, lastLitStep;  // lastLitStep 0: to the end
};

const ButtonArt kButtons[] = {
    {"button_strt", "START", 0x22d84a, 1, 3},
    {"button_stp", "STOP", 0xf02a24, 1, 3},
    {"button_risk", "RISIKO", 0xffbe12, 1, 3},
    {"button_tln", "TEILEN", 0x2a8cff, 1, 3},
    {"_button_aut", "", 0xff7a1a, 20, 0},
};

bool litAt(const ButtonArt& b, int step) { return step >= b.firstLitStep && (b.lastLitStep == 0 || step <= b.lastLitStep); }

// Steps that look alike: every dark step like the first dark one; the lit steps of a button that stays
// lit to the end (autoplay) alternate between two looks.
int look(const ButtonArt& b, int step) {
  if (!litAt(b, step)) return b.firstLitStep == 1 ? b.lastLitStep + 1 : 1;
  if (b.lastLitStep == 0) return b.firstLitStep + (step - b.firstLitStep) % 2;
  return b.firstLitStep;
}

void drawButton(cairo_t* cr, const Ctx& c, const ButtonArt& b) {
  const bool lit = litAt(b, c.step);
  const Rgb col = hex(b.color);
  // the bezel
  roundRect(cr, 1, 1, c.w - 2, c.h - 2, 10);
  fillVertical(cr, 1, c.h - 1, hex(0x3a3c48), hex(0x101018));
  chromeFrame(cr, 1.5, 1.5, c.w - 3, c.h - 3, 10, 2.2);
  // the cap
  const double x = 7, y = 6, w = c.w - 14, h = c.h - 13;
  double pulse = 1.0;
  if (lit && b.lastLitStep == 0) pulse = (c.step - b.firstLitStep) % 2 == 0 ? 1.0 : 0.86;  // autoplay breathes
  lampBody(cr, x, y, w, h, 7, shade(col, pulse), lit);
  // the shadow line under the cap gives it depth
  roundRect(cr, x, y + h - 1, w, 3, 1.5);
  color(cr, {0, 0, 0}, 0.35);
  cairo_fill(cr);
  if (!b.label.empty()) {
    Text t;
    t.size = 14;
    t.letterSpacing = 0.5;
    t.color = lit ? hex(0xffffff) : shade(col, 0.68);
    t.outline = lit ? 1.1 : 0;
    t.outlineColor = shade(col, 0.42);
    text(cr, b.label, x + 3, y, w - 6, h, t);
  }
}

void drawAutostartLabel(cairo_t* cr, const Ctx& c) {
  Text t;
  t.size = 12;
  t.color = hex(0xfff4e8);
  t.alpha = 0.92;
  t.outline = 1.0;
  t.outlineColor = hex(0x5a2200);
  text(cr, "AUTO\nSTART", 10, 6, c.w - 20, c.h - 13, t);
}

}  // namespace

void addButtons(Library& lib) {
  for (const auto& b : kButtons) {
    lib.add(std::string(b.symbol), [&b](cairo_t* cr, const Ctx& c) { drawButton(cr, c, b); }, false);
    lib.addLook(std::string(b.symbol), [&b](int step) { return look(b, step); });
  }
  lib.add("button_autostart", drawAutostartLabel);
}

}  // namespace kwiba::art
