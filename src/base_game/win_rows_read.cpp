// Step 97: the five win rows and the middle field behind the middle one.

#include "base_game/install_base_game.hpp"
#include "base_game/win_evaluation.hpp"
#include "engine/entry_steps.hpp"

namespace kwiba {

void win_rows_read(State& s) {
  auto at = [](const Strip& strip, int index) { return strip[static_cast<std::size_t>(index)]; };
  s.w1 = at(s.walze_1, s.zufall_1b);
  s.w2 = at(s.walze_1, s.zufall_1c);
  s.w3 = at(s.walze_3, s.zufall_3b);
  s.w4 = at(s.walze_3, s.zufall_3c);
  s.w5 = at(s.walze_2, s.zufall_2b);
  s.feld = at(s.feld_mitte, s.zufall_2b);
  s.sonderspiele_blinken = 0;
}

void install_win_rows_read(Program& p) {
  p.phase("win_rows_read").at(0, [](Automat& a) { win_rows_read(a); });
}

}  // namespace kwiba
