#pragma once
// The phases of a risk ladder, each written once and installed for every ladder record that has it.

#include <string_view>

#include "assets/sounds.hpp"
#include "core/automat.hpp"
#include "core/program.hpp"
#include "ladders/risk_ladders.hpp"

namespace kwiba::ladders {

void install_ladder_climb(Program& p, const RiskLadder& l);
// The risk entry, the up and zero halves of the cycle with their polls, and the redispatch.
void install_ladder_risk(Program& p, const RiskLadder& l);
void install_ladder_win(Program& p, const RiskLadder& l);
void install_ladder_loss(Program& p, const RiskLadder& l);
void install_ladder_share(Program& p, const RiskLadder& l);
void install_ladder_take(Program& p, const RiskLadder& l);

void install_special_games_wait(Program& p);
void install_win_4_euro_pay(Program& p);

// Lights a lamp; -1 (a value without a lamp) lights nothing.
inline void light(Automat& a, int lamp) {
  if (lamp >= 0) a.scene.setLamp(lamp, true);
}
// Lights the lamp of the value the ladder holds.
inline void lightValue(Automat& a, const RiskLadder& l) { light(a, l.lampOf(a.risiko_vorgabe)); }
// The blink of the value's lamp that a win and a share show: lit with `sound` at offset 1 of the phase,
// then dark and lit in turn up to the offset `lastLit`.
void install_value_blink(const Phase& phase, const RiskLadder& l, int lastLit, assets::Sound sound);
// What the risk cycle polls, answered: the risk draw's result and the take and share requests.
inline void clearRiskRequests(Automat& a) {
  a.risiko_gewonnen = 0;
  a.risiko_nehmen = 0;
  a.risiko_teilen = 0;
}
// Only a value set from outside play gets here: the visit ends at the loss, unpaid.
void leaveWithoutRung(Automat& a, const RiskLadder& l, std::string_view phase);

// A wait that a Start press alone cuts short, as the special-games wait and the crown show are: its
// tune plays, an earlier press is dropped, Start is the only button and the START lamps leave it alone.
inline void openStartWait(Automat& a, assets::Sound tune) {
  a.play(tune);
  a.abstoppen = 0;
  a.setButtons({.start = 1, .stop = 0, .risiko = 0, .teilen = 0});
  a.start_blinken = 0;
}
inline void closeStartWait(Automat& a) {
  a.stopAllSounds();
  a.button_start = 0;
}

}  // namespace kwiba::ladders
