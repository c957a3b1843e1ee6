// The ladder bonus: a side ladder's top rung, once lost, is made good the next time the ladder stands
// there outside ultra special games. A short show of the top rung and the top lamp, then the ladder's
// top paid without risk as ultra special games through its take. It polls nothing.

#include <array>
#include <string_view>

#include "draws/draw_phases.hpp"
#include "ladders/risk_ladders.hpp"

namespace kwiba::draws {
namespace {

using assets::Ladder;
using ladders::RiskLadder;

constexpr int kShowSteps = 13;  // the top lamp first and last: 7 of them, 6 of the top rung

struct LadderBonus {
  Ladder ladder;  // its lamps, flag, top code and take come with the ladder
  std::string_view name;
};

constexpr std::array<LadderBonus, 2> kBonuses = {{
    {.ladder = Ladder::left, .name = "ladder_left_bonus"},
    {.ladder = Ladder::right, .name = "ladder_right_bonus"},
}};

void bonusStart(Automat& a) {
  // The sounds of the climb or the win play on.
  a.play(assets::Sound::kwiba_risiko_aus);
  a.setButtons({.start = 0, .stop = 0, .risiko = 0, .teilen = 0});
}

// The lower rungs stay as the climb or the win left them.
void show(Automat& a, const RiskLadder& l, bool topLamp) {
  a.scene.setLamp(l.lamps().top, topLamp);
  a.scene.setLamp(l.lamps().rung(l.rungCount), !topLamp);
}

void payout(Automat& a, const RiskLadder& l) {
  a.*l.bonus = 0;
  a.risiko_vorgabe = l.topCode;
  a.ultra_sonderspiele = 1;
  a.jump(l.takeStep());
}

void install(Program& p, const LadderBonus& b) {
  const RiskLadder& l = ladders::riskLadder(b.ladder);
  const Phase bonus = p.phase(b.name, l.bonusPayout);
  bonus.at(0, bonusStart);
  for (int i = 0; i < kShowSteps; ++i)
    bonus.at(1 + i, [&l, topLamp = i % 2 == 0](Automat& a) { show(a, l, topLamp); });
  bonus.at(1 + kShowSteps, [&l](Automat& a) { payout(a, l); });
}

}  // namespace

void install_ladder_bonuses(Program& p) {
  for (const LadderBonus& b : kBonuses) install(p, b);
}

}  // namespace kwiba::draws
