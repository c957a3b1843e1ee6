#include "base_game/risk_draw.hpp"

#include <array>
#include <cmath>

namespace kwiba {
namespace {

// A risk is won when the roll lies strictly inside its band's window, which widens by q on each side
// with the payout rate.
struct Window {
  int low, high;
};
enum Band { coinRungs = 0, manySpecialGames = 1, otherRungs = 2 };
constexpr std::array<Window, 3> kWindows = {{{40, 55}, {55, 45}, {45, 50}}};

Band bandOf(const State& s) {
  if (s.risiko_vorgabe <= 300 && !s.specialGamesHeld()) return coinRungs;
  if (s.sonderspieleValue() > 9) return manySpecialGames;
  return otherRungs;
}

}  // namespace

void tkvClick_automatik(Automat& a) {
  if (a.button_risiko != 1) return;
  const int r = a.percentRoll();
  const int q = static_cast<int>(std::floor(a.auszahlquote / 4.0 + 0.5));
  const Window w = kWindows[bandOf(a)];
  a.risiko_gewonnen = (w.low - q < r && r < w.high + q) ? 1 : 2;
}

}  // namespace kwiba
