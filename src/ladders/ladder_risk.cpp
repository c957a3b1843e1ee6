// The risk entry and the risk cycle. The value stands on its rung; the up half lights what a won risk
// gives, the zero half what a lost one leaves, and every tick of the cycle polls the requests that the
// presses, the automatic risk and the automatic take set.

#include <string>

#include "core/risk_draw.hpp"
#include "ladders/ladder_phases.hpp"

namespace kwiba::ladders {
namespace {

bool offersStart(const RiskLadder& l) { return l.startRungValue != 0; }

// Under the star-risk rule every rung below the top shows the top rung as the one to be won.
int upLamp(const Automat& a, const RiskLadder& l, int stage) {
  if (stage < l.rungCount && l.starRiskHolds(a)) return l.lamps().rung(l.rungCount);
  return l.nextUpLamp(stage);
}

void cycleOnRung(Automat& a, const RiskLadder& l, std::string_view phase) {
  if (l.acceptsTopMarker && a.risiko_vorgabe == 1) {
    a.risiko_stufe = l.rungCount;
    a.jump(l.winStep());
    return;
  }
  const int stage = l.stageOf(a.risiko_vorgabe);
  if (stage == 0) {
    leaveWithoutRung(a, l, phase);
    return;
  }
  a.risiko_stufe = stage;
  a.button_teilen = l.rung(stage).shareEnable;
  a.jump(l.upStep(stage));
}

void riskEntry(Automat& a, const RiskLadder& l) {
  a.button_risiko = 1;
  a.button_stop = 1;
  a.button_teilen = 0;
  // Whatever a press asked before the ladder stood is void.
  clearRiskRequests(a);
  a.risiko_manuell = 0;
  a.abstoppen = 0;
  a.start_abstoppen = 0;
  a.risiko_stufe = 1;
  a.start_blinken = 1;
  a.counter = 0;
  // No climb step lights rung 1.
  if (a.risiko_vorgabe == l.rung(1).value) light(a, l.lamps().rung(1));
  if (l.bonus && a.*l.bonus == 1 && a.risiko_vorgabe == l.topRung().value) {
    a.jump(l.bonusPayout);
    return;
  }
  cycleOnRung(a, l, l.names.risk);
}

// Each test requests a jump of its own, so the last that passes decides: a share beats a take, and a
// take beats the outcome of the risk draw.
void poll(Automat& a, const RiskLadder& l) {
  if (a.risiko_gewonnen == 1) a.jump(l.winStep());
  if (a.risiko_gewonnen == 2) a.jump(l.lossStep());
  if (a.risiko_nehmen == 1) a.jump(l.takeStep());
  if (l.shares && a.risiko_teilen == 1) a.jump(l.shareStep());
}

// After the ladder's own polls, so it beats them all. It does not look at the value: the rung given up
// is whatever stands when the press is seen.
void startPoll(Automat& a, const RiskLadder& l) {
  if (!offersStart(l) || a.start_abstoppen != 1 || a.start_blinken_einmal != 0) return;
  a.ultra_sonderspiele = 1;
  a.start_blinken_einmal = 1;
  a.jump(l.startDraw);
}

void upHalfOpen(Automat& a, const RiskLadder& l, int stage) {
  a.play(upSound(stage));
  a.scene.setLamp(l.lamps().zero, false);
  light(a, upLamp(a, l, stage));
  poll(a, l);
}

void zeroHalfOpen(Automat& a, const RiskLadder& l) {
  if (a.risiko_stufe >= 1 && a.risiko_stufe <= l.rungCount) a.play(zeroSound(a.risiko_stufe));
  light(a, l.lamps().zero);
  if (const int stage = l.stageOf(a.risiko_vorgabe)) a.scene.setLamp(upLamp(a, l, stage), false);
}

// The automatic risk draws in the third zero half on a rung, the automatic take asks in the seventh;
// the polls of the same step act on either.
void automaticRiskAndTake(Automat& a, const RiskLadder& l) {
  a.counter += 1;
  a.risk = 0;
  if (a.counter > 2 && a.risiko_manuell == 0) {
    const Rung* rung = l.rungOf(a.risiko_vorgabe);
    if (rung && a.*l.level > rung->riskAbove) a.risk = 1;
    if (a.risk == 1) tkvClick_automatik(a);
  }
  if (a.counter > 6) a.risiko_nehmen = 1;
}

void redispatch(Automat& a, const RiskLadder& l) {
  // Once the offer is used up its lamp stops at the end of each cycle.
  if (offersStart(l) && a.start_blinken_einmal == 1) a.start_blinken = 0;
  cycleOnRung(a, l, l.names.redispatch);
}

void installUpHalves(Program& p, const RiskLadder& l) {
  const Phase up = p.phase(l.names.cycleUp, l.upStep(1));
  for (int stage = 1; stage <= l.rungCount; ++stage) {
    const int s = l.upStep(stage) - up.entry();
    up.at(s, [&l, stage](Automat& a) { upHalfOpen(a, l, stage); });
    for (int i = 1; i < kUpHalfSteps - 1; ++i) up.at(s + i, [&l](Automat& a) { poll(a, l); });
    up.at(s + kUpHalfSteps - 1, [&l](Automat& a) { a.jump(l.zeroStep()); });
  }
}

void installZeroHalf(Program& p, const RiskLadder& l) {
  const Phase zero = p.phase(l.names.cycleZero, l.zeroStep());
  zero.at(0, [&l](Automat& a) {
    zeroHalfOpen(a, l);
    poll(a, l);
    startPoll(a, l);
  });
  zero.at(1, [&l](Automat& a) {
    automaticRiskAndTake(a, l);
    poll(a, l);
    startPoll(a, l);
  });
  for (int i = 2; i < kZeroHalfSteps; ++i)
    zero.at(i, [&l](Automat& a) {
      poll(a, l);
      startPoll(a, l);
    });
}

}  // namespace

void leaveWithoutRung(Automat& a, const RiskLadder& l, std::string_view phase) {
  a.warn(phase, "risiko_vorgabe " + std::to_string(a.risiko_vorgabe) + " is no rung of the " + l.side +
                    " ladder; the visit ends at the loss, unpaid");
  a.jump(l.lossStep());
}

void install_ladder_risk(Program& p, const RiskLadder& l) {
  p.phase(l.names.risk, l.riskEntry).at(0, [&l](Automat& a) { riskEntry(a, l); });
  installUpHalves(p, l);
  installZeroHalf(p, l);
  p.phase(l.names.redispatch, l.redispatchStep()).at(0, [&l](Automat& a) { redispatch(a, l); });
}

}  // namespace kwiba::ladders
