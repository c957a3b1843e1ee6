#pragma once
// The phases of a risk ladder, each written once and installed for every ladder record that has it.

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

}  // namespace kwiba::ladders
