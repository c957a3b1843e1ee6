#pragma once
// Every state field of the machine under its own name, with its default. Money counters hold their
// value plus kMoneyBias.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/constants.hpp"

namespace kwiba {

using Strip = std::array<std::string_view, 24>;

extern const Strip kWalze1;
extern const Strip kWalze2;
extern const Strip kWalze3;
extern const Strip kFeldMitte;

// The four enables of the panel buttons, written at once by the phases that open with all of them.
struct ButtonEnables {
  int start, stop, risiko, teilen;
};

struct State {
  // money and counters
  double coins = 1000 + kMoneyBias;
  double muenzspeicher = 400 + kMoneyBias;
  double sonderspiele = 0 + kMoneyBias;
  double spiele = 0;
  int sonderspiele_abzug = 0;

  // game flow
  int start_automatik = 0;
  double start_game = 0;
  int logo_lauflicht = 0;
  int sonderspiele_blinken = 0;
  int counter = 0;
  int zufall = 0;
  double tmp = 0;
  double sprung = 0;

  // reels and win rows
  Strip walze_1 = kWalze1;
  Strip walze_2 = kWalze2;
  Strip walze_3 = kWalze3;
  Strip feld_mitte = kFeldMitte;
  int pos_1 = 0, pos_2 = 0, pos_3 = 0;
  int zufall_1a = 0, zufall_1b = 0, zufall_1c = 0, zufall_1d = 0, zufall_1e = 0;
  int zufall_2a = 0, zufall_2b = 0, zufall_2c = 0, zufall_2d = 0;
  int zufall_3a = 0, zufall_3b = 0, zufall_3c = 0, zufall_3d = 0, zufall_3e = 0;
  std::string w1, w2, w3, w4, w5;
  std::string feld;
  int kronen = 0;
  std::string blinken;
  int neustart_anzahl = 0;
  int startautomatik = 1;
  int step_risiko_mitte = 0;

  // ladders and risk
  int risiko_vorgabe = 0;
  int risiko_vorgabe2 = 0;
  int risikoleiter = 0;
  double risiko_gewonnen = 0;
  int risiko_stufe = 0;
  int risk = 0;
  int start_blinken = 0;
  int start_blinken_einmal = 0;
  double risiko_automatik_links = 0;
  double risiko_automatik_rechts = 0;
  double risiko_automatik_mitte = 0;

  // button enables and the requests that presses set
  int button_start = 0;
  int button_stop = 0;
  int button_risiko = 0;
  int button_teilen = 0;
  int abstoppen = 0;
  int neustart = 0;
  int start_abstoppen = 0;
  int stop_taste = 0;
  double risiko_nehmen = 0;
  double risiko_teilen = 0;
  double risiko_manuell = 0;
  int auszahlen = 0;
  int restart = 0;

  // jackpots and features
  int jackpot_L = 1, jackpot_R = 1;
  int jackpot_L_up = 0, jackpot_R_up = 0;
  int bonus_links_aktiv = 0, bonus_rechts_aktiv = 0;
  int kwiba_risk = 0;
  int kwiba_risk_lauflicht = 0;
  int ultra_sonderspiele = 0;
  int win_4_euro = 0;

  // settings and build
  int io = 2;
  double vol = 30;
  int auszahlquote = 100;
  int vollbild = 0;
  int fenster_schliessen = 0;

  // web edition
  std::optional<std::string> kundenid;
  std::optional<std::string> hostname;
  std::string link;
  std::string ver = "V1.02";
  std::string ok_2;
  std::string pu;
  int fehler_laden = 0;
  int fenster_laden_schliessen = 0;

  void setButtons(ButtonEnables b) {
    button_start = b.start;
    button_stop = b.stop;
    button_risiko = b.risiko;
    button_teilen = b.teilen;
  }

  // The counters by their value, the bias taken off.
  double coinsValue() const { return coins - kMoneyBias; }
  double muenzspeicherValue() const { return muenzspeicher - kMoneyBias; }
  double sonderspieleValue() const { return sonderspiele - kMoneyBias; }
  bool specialGamesHeld() const { return sonderspiele > kMoneyBias; }
};

}  // namespace kwiba
