// The three digit displays: the glyph pictures of step 4, and from step 6 their redraw every 120 ms with
// the tap targets over the credit and the coin store.

#include "face/digit_displays.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "core/placement.hpp"
#include "face/install_face.hpp"

namespace kwiba {
namespace {

constexpr double kHiddenY = -9113;

struct DigitDisplay {
  std::string_view name;       // as the script driver asks for it
  std::string_view glyphName;  // field name of a glyph: glyphName + place + "_" + digit
  double State::*counter;
  int places;
  int firstGlyph;  // index into DigitGlyphs::pictures; the first place of DigitGlyphs::shown is firstGlyph / 10
  double rowY;
  char lowStyle, highStyle;  // style letter of places 1-2 and of places 3 and up
  bool zeroPrefix;           // "00000" before the text
  bool zeroReadsThree;       // a value of 0 shows 0 in places 1-3
  std::array<double, 12> x;  // by place, place 1 first
};

// In the order in which the glyphs are made and redrawn.
constexpr std::array<DigitDisplay, 3> kDisplays = {{
    {"muenzspeicher", "display_m_", &State::muenzspeicher, 5, 0, 17, 'y', 'r', true, false,
     {370, 358, 339, 320, 301}},
    {"sonderspiele", "display_sonderspiele_", &State::sonderspiele, 4, 50, 17, 'r', 'r', false, false,
     {246, 227, 208, 189}},
    {"coins", "display_", &State::coins, 12, 90, 13, 'y', 'g', false, true,
     {622, 610, 590, 572, 554, 536, 518, 500, 482, 464, 446, 428}},
}};
static_assert(5 * 10 + 4 * 10 + 12 * 10 == DigitGlyphs::kPictures);

// Room for the fixed-point text of any double.
constexpr std::size_t kTextRoom = 400;

// The decimal text of a counter's value, so that text[length - k] is the character of place k.
int counterText(double value, char (&buf)[kTextRoom]) {
  if (std::nearbyint(value) == value && std::fabs(value) < 9e18) {
    auto [end, ec] = std::to_chars(buf, buf + kTextRoom, static_cast<std::int64_t>(value));
    return ec == std::errc() ? static_cast<int>(end - buf) : 0;
  }
  // Values that play never makes (a fraction, a huge or non-finite number from a load): the
  // characters that are not digits leave their places empty.
  auto [end, ec] = std::to_chars(buf, buf + kTextRoom, value, std::chars_format::fixed);
  return ec == std::errc() ? static_cast<int>(end - buf) : 0;
}

// The digit of each place, place 1 first: -1 leaves the place empty.
template <std::size_t I>
void placeDigits(double value, std::array<std::int8_t, kDisplays[I].places>& digits) {
  constexpr const DigitDisplay& d = kDisplays[I];
  int length;
  // Play counts in whole units that fit the display: their digits come without a text.
  if (value >= 0 && value < 1e15 && std::nearbyint(value) == value) {
    std::uint64_t n = static_cast<std::uint64_t>(value);
    length = 0;
    do {
      if (length < d.places) digits[static_cast<std::size_t>(length)] = static_cast<std::int8_t>(n % 10);
      n /= 10;
      ++length;
    } while (n != 0);
  } else {
    char text[kTextRoom];
    length = counterText(value, text);
    for (int k = 1; k <= d.places && k <= length; ++k) {
      const char c = text[length - k];
      digits[static_cast<std::size_t>(k - 1)] = c >= '0' && c <= '9' ? static_cast<std::int8_t>(c - '0') : -1;
    }
  }
  for (int k = length + 1; k <= d.places; ++k)
    digits[static_cast<std::size_t>(k - 1)] = d.zeroPrefix && k <= length + 5 ? 0 : -1;
  if constexpr (d.zeroReadsThree)
    if (value == 0)
      for (std::size_t k = 0; k < 3; ++k) digits[k] = 0;
}

template <std::size_t I>
void redraw(Automat& a, double value) {
  constexpr const DigitDisplay& d = kDisplays[I];
  DigitGlyphs& g = a.digitGlyphs;
  g.drawnValue[I] = value;

  std::array<std::int8_t, d.places> digits;
  placeDigits<I>(value, digits);
  constexpr int firstPlace = d.firstGlyph / 10;
  for (int k = 1; k <= d.places; ++k) {
    const int digit = digits[static_cast<std::size_t>(k - 1)];
    std::int8_t& shown = g.shown[static_cast<std::size_t>(firstPlace + k - 1)];
    if (shown == digit) continue;
    const PicId* place = &g.pictures[static_cast<std::size_t>(d.firstGlyph + (k - 1) * 10)];
    if (shown >= 0) a.scene.moveY(place[shown], kHiddenY);
    if (digit >= 0) a.scene.moveY(place[digit], d.rowY);
    shown = static_cast<std::int8_t>(digit);
  }
}

void boot_digit_glyphs(Automat& a) {
  for (const DigitDisplay& d : kDisplays) {
    for (int k = 1; k <= d.places; ++k) {
      const char style = k <= 2 ? d.lowStyle : d.highStyle;
      for (int digit = 0; digit <= 9; ++digit) {
        const char symbol[3] = {style, static_cast<char>('0' + digit), '\0'};
        PicId p = a.scene.make(std::string_view(symbol, 2));
        a.scene.setName(p, std::string(d.glyphName) + std::to_string(k) + "_" + std::to_string(digit));
        a.scene.place(p, d.x[static_cast<std::size_t>(k - 1)], kHiddenY);
        a.scene.add(p);
        a.digitGlyphs.pictures[static_cast<std::size_t>(d.firstGlyph + (k - 1) * 10 + digit)] = p;
      }
    }
  }
}

void boot_display_timer(Automat& a) {
  makeNamed(a.scene, "display_muenzspeicher2", "display_muenzspeicher2", 290, -3);
  makeNamed(a.scene, "display_coins2", "display_coins2", 400, -2);
  a.startTimer(120, d_coin);
}

// Most refreshes find all three values as they were drawn: that test stays out of the redraw, with each
// display's counter known at compile time.
template <std::size_t... I>
bool asDrawn(const Automat& a, std::index_sequence<I...>) {
  const DigitGlyphs& g = a.digitGlyphs;
  return g.drawn && ((g.drawnValue[I] == a.*kDisplays[I].counter - kMoneyBias) && ...);
}

// Out of line, so that the test of a refresh that draws nothing saves no registers: 2.5 instructions a
// tick fewer (0.6 %) in the autoplay benchmarks.
template <std::size_t... I>
[[gnu::noinline]] void refresh(Automat& a, std::index_sequence<I...>) {
  DigitGlyphs& g = a.digitGlyphs;
  auto one = [&](auto index) {
    const double value = a.*kDisplays[index].counter - kMoneyBias;
    if (!g.drawn || g.drawnValue[index] != value) redraw<index>(a, value);
  };
  (one(std::integral_constant<std::size_t, I>{}), ...);
  g.drawn = true;
}

}  // namespace

void d_coin(Automat& a) {
  // Nothing to draw on before step 4 has made the glyphs.
  if (a.digitGlyphs.pictures[0] == kNoPicture) return;
  constexpr auto displays = std::make_index_sequence<kDisplays.size()>{};
  if (!asDrawn(a, displays)) refresh(a, displays);
}

std::optional<std::string> display_text(const Automat& a, std::string_view display) {
  for (const DigitDisplay& d : kDisplays) {
    if (d.name != display) continue;
    std::string text;
    for (int k = d.places; k >= 1; --k) {
      char c = '_';
      for (int digit = 0; digit <= 9; ++digit) {
        PicId p = a.digitGlyphs.pictures[static_cast<std::size_t>(d.firstGlyph + (k - 1) * 10 + digit)];
        if (a.scene.valid(p) && a.scene.picture(p).y == d.rowY) c = c == '_' ? static_cast<char>('0' + digit) : '?';
      }
      text += c;
    }
    return text;
  }
  return std::nullopt;
}

void install_digit_displays(Program& p) {
  p.phase("boot_digit_glyphs", 4).at(0, boot_digit_glyphs);
  p.phase("boot_display_timer", 6).at(0, boot_display_timer);
}

}  // namespace kwiba
