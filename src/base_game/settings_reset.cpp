#include "base_game/settings_reset.hpp"

namespace kwiba {

void settings_reset(Automat& a) {
  a.restart = 0;
  a.jackpot_L = 1;
  a.jackpot_R = 1;
  if (a.io == 2) {
    a.coins = 1000 + kMoneyBias;
    a.muenzspeicher = 400 + kMoneyBias;
  } else {
    // The web edition keeps the money on the server: it pays the coin store out instead.
    a.auszahlen = 1;
  }
  a.sonderspiele = kMoneyBias;
  a.ultra_sonderspiele = 0;
  a.bonus_links_aktiv = 0;
  a.bonus_rechts_aktiv = 0;
}

}  // namespace kwiba
