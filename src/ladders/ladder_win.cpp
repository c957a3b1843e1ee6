// The win: a won risk moves the value one rung up, blinks the new rung three times and hands play back
// to the cycle, or, at the top, to what the won top rung pays.

#include <algorithm>

#include "ladders/ladder_phases.hpp"
#include "ladders/lamp_groups.hpp"

namespace kwiba::ladders {
namespace {

constexpr int kTopStage = 9;  // `risiko_stufe` stops there, on the middle ladder too
constexpr int kTopWon = 1;    // the value while the blink shows the won top rung

void winStep(Automat& a, const RiskLadder& l) {
  const Rung* rung = l.rungOf(a.risiko_vorgabe);
  if (!rung && !(l.acceptsTopMarker && a.risiko_vorgabe == kTopWon)) {
    leaveWithoutRung(a, l, l.names.win);
    return;
  }
  a.stopAllSounds();
  a.button_teilen = 0;
  clearRiskRequests(a);
  a.abstoppen = 0;
  a.start_abstoppen = 0;
  a.counter = 0;
  a.risiko_stufe = std::min(a.risiko_stufe + 1, kTopStage);
  if (rung) a.risiko_vorgabe = rung->winResult;
  if (l.starRiskHolds(a) && a.risiko_vorgabe != kTopWon) {
    a.risiko_vorgabe = l.topRung().value;
    a.risiko_stufe = l.rungCount;
  }
  lamps_dark(a, LampGroup::ladder_own_lamps_dark, l.ladder);
}

void winEnd(Automat& a, const RiskLadder& l) {
  const int value = a.risiko_vorgabe;
  if (value == kTopWon) {
    if (l.topCode == 0) {
      a.jump(l.topExit);
      return;
    }
    a.risiko_vorgabe = l.topCode;
    a.ultra_sonderspiele = 1;
    a.jump(l.takeStep());
    return;
  }
  if (value == l.topRung().value) {
    if (l.takesTopRungInUltra && a.ultra_sonderspiele == 1) {
      a.jump(l.takeStep());
      return;
    }
    if (l.bonus && a.*l.bonus == 1) {
      a.jump(l.bonusPayout);
      return;
    }
  }
  a.jump(l.redispatchStep());
}

}  // namespace

void install_value_blink(const Phase& phase, const RiskLadder& l, int lastLit, assets::Sound sound) {
  phase.at(1, [&l, sound](Automat& a) {
    a.play(sound);
    lightValue(a, l);
  });
  for (int offset = 2; offset <= lastLit; ++offset) {
    if (offset % 2 == 0)
      phase.at(offset, [&l](Automat& a) { lamps_dark(a, LampGroup::ladder_own_lamps_dark, l.ladder); });
    else
      phase.at(offset, [&l](Automat& a) { lightValue(a, l); });
  }
}

void install_ladder_win(Program& p, const RiskLadder& l) {
  const Phase win = p.phase(l.names.win, l.winStep());
  win.at(0, [&l](Automat& a) { winStep(a, l); });
  // The new rung blinks three times.
  install_value_blink(win, l, 5, assets::Sound::win);
  win.at(6, [&l](Automat& a) { winEnd(a, l); });
}

}  // namespace kwiba::ladders
