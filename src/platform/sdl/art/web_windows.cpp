// The web edition's windows: the loading window, which shows itself over clip steps 1-7, rests there
// while the load runs and fades away over 9-14, and the failure window. Their text fields show what
// the machine writes into them.

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/sdl/art/library.hpp"
#include "platform/sdl/art/paint.hpp"

namespace kwiba::art {
namespace {

using namespace paint;

constexpr int kShownStep = 7, kClosingFrom = 8, kClosedStep = 14;

Fade loadingFade(int step) {
  if (step <= 0) return {1, 0};
  const int shown = step <= kClosingFrom ? std::min(step, kShownStep) : std::max(0, kClosedStep - step);
  const double t = static_cast<double>(shown) / kShownStep;
  return {t, (1 - t) * 24};
}

void drawPanel(cairo_t* cr, const Ctx& c, std::string_view title, std::uint32_t titleColor) {
  roundRect(cr, 0, 0, c.w, c.h, 16);
  color(cr, {0, 0, 0}, 0.55);
  cairo_fill(cr);
  roundRect(cr, 4, 4, c.w - 8, c.h - 8, 13);
  fillVertical(cr, 4, c.h - 4, hex(0x2c2648), hex(0x14101f));
  chromeFrame(cr, 4, 4, c.w - 8, c.h - 8, 13, 3);
  Text t;
  t.size = 20;
  t.color = hex(titleColor);
  t.letterSpacing = 3;
  t.shadow = 1.2;
  text(cr, title, 30, 14, c.w - 60, 40, t);
  cairo_rectangle(cr, 24, 58, c.w - 48, 1.2);
  color(cr, hex(0x5a4a80));
  cairo_fill(cr);
}

// The machine writes its texts in one line; the field breaks them between words.
std::string wrapped(std::string_view text, std::size_t width) {
  std::string out;
  std::size_t lineLength = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '\n') {
      out += '\n';
      lineLength = 0;
      ++i;
      continue;
    }
    std::size_t end = text.find_first_of(" \n", i);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(i, end - i);
    if (lineLength > 0 && lineLength + 1 + word.size() > width) {
      out += '\n';
      lineLength = 0;
    } else if (lineLength > 0) {
      out += ' ';
      ++lineLength;
    }
    out += word;
    lineLength += word.size();
    i = end < text.size() && text[end] == ' ' ? end + 1 : end;
  }
  return out;
}

void drawField(cairo_t* cr, const Ctx& c) {
  constexpr std::size_t kLetters = 40;
  Text t;
  t.size = 15;
  t.color = hex(0xe0e2f0);
  t.letterSpacing = 0.5;
  t.bold = false;
  text(cr, wrapped(c.text, kLetters), 0, 0, c.w, c.h, t);
}

}  // namespace

void addWebWindows(Library& lib) {
  lib.add("fenster_laden", [](cairo_t* cr, const Ctx& c) { drawPanel(cr, c, "SPIELDATEN", 0xffc21c); });
  lib.addFade("fenster_laden", loadingFade);
  lib.add("fenster_fehler", [](cairo_t* cr, const Ctx& c) { drawPanel(cr, c, "FEHLER", 0xff5a50); });
  lib.add("text_laden", drawField);
  lib.add("text_fehler", drawField);
}

}  // namespace kwiba::art
