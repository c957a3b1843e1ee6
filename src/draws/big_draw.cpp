// The big draw: the top of the middle ladder, or the crown pattern that calls for it, becomes one of
// twelve outcomes on the upper rungs of the side ladders. A wait blinks the twelve draw lamps with the
// draw plate until Start or three rounds; a running light picks a lamp at random until Risk or Stop or
// 58 passes; then a roll of its own picks the outcome, whose lamp blinks, and the dispatch hands its value
// to a side ladder's climb or take. The presses only shorten the show: the roll alone decides.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "draws/draw_phases.hpp"
#include "draws/draw_table.hpp"
#include "engine/entry_steps.hpp"
#include "ladders/lamp_groups.hpp"
#include "ladders/risk_ladders.hpp"

namespace kwiba::draws {
namespace {

using assets::Ladder;
using assets::Sound;
using ladders::LampGroup;

// What a side ladder does with an outcome's value.
enum class Hand {
  climb,               // climbed and risked
  climbOrTakeInUltra,  // the highest rung: taken at once while ultra special games run
  takeAsUltra,         // ultra special games, taken at once
};

struct Outcome {
  int value;
  Ladder ladder;
  Hand hand;
};

// By index, the order of the draw lamps that the running light and the result share. An outcome's lamp
// is the one its ladder shows the value on: r_5s r_10s r_20s r_40s r_40m, r_6s r_12s r_25s r_50s r_50m,
// r_30m, r_30m_R.
constexpr std::array<Outcome, 12> kOutcomes = {{
    {5000, Ladder::left, Hand::climb},
    {10000, Ladder::left, Hand::climb},
    {20000, Ladder::left, Hand::climb},
    {40000, Ladder::left, Hand::climbOrTakeInUltra},
    {40001, Ladder::left, Hand::takeAsUltra},
    {6000, Ladder::right, Hand::climb},
    {12000, Ladder::right, Hand::climb},
    {25000, Ladder::right, Hand::climb},
    {50000, Ladder::right, Hand::climbOrTakeInUltra},
    {50001, Ladder::right, Hand::takeAsUltra},
    {ladders::kThirtyGamesCode, Ladder::left, Hand::takeAsUltra},
    {ladders::kThirtyGamesCode, Ladder::right, Hand::takeAsUltra},
}};
constexpr int kOutcomeCount = static_cast<int>(kOutcomes.size());

// The roll at least the bound: the left ladder 49.5 % of the outcomes, the right 50.5 %.
constexpr std::array<DrawRow, 12> kBigDrawTable = {{
    {0, 0}, {30, 5}, {60, 1}, {70, 6}, {80, 2}, {84, 7}, {88, 3}, {90, 8}, {92, 4}, {94, 9}, {96, 10}, {98, 11},
}};

// The wait: within a round the lamps are lit from this step and every six steps, dark three steps later.
constexpr int kFirstLit = 3;
constexpr int kBlinkPeriod = 6;
constexpr int kLitPhases = 13;
constexpr int kRoundEnd = kFirstLit + kBlinkPeriod * (kLitPhases - 1) + 2;
constexpr int kRounds = 3;
// The running light: a hold that heads the loop, then a lamp, the lamps dark, the count.
constexpr int kChaseHead = 1;
constexpr int kChaseLamp = 2;
constexpr int kChaseDark = 3;
constexpr int kChaseCount = 4;
constexpr int kChasePasses = 58;
// The result: the drawn lamp lit at the roll and at every even step after it, dark at every odd one.
constexpr int kResultBlinkSteps = 10;

struct DrawLamps {
  std::array<int, 12> byIndex;
  int plate;
};

DrawLamps drawLamps() {
  DrawLamps lamps{};
  for (int i = 0; i < kOutcomeCount; ++i) {
    const Outcome& o = kOutcomes[static_cast<std::size_t>(i)];
    lamps.byIndex[static_cast<std::size_t>(i)] = ladders::riskLadder(o.ladder).lampOf(o.value);
  }
  lamps.plate = assets::ladderLamps(Ladder::middle).top;
  return lamps;
}

void setDrawLamps(Automat& a, const DrawLamps& lamps, bool lit) {
  for (int lamp : lamps.byIndex) a.scene.setLamp(lamp, lit);
}

void setDrawLampsAndPlate(Automat& a, const DrawLamps& lamps, bool lit) {
  setDrawLamps(a, lamps, lit);
  a.scene.setLamp(lamps.plate, lit);
}

bool isOutcome(int index) { return index >= 0 && index < kOutcomeCount; }

// An index that no roll gives (set from outside play) lights nothing; the dispatch tells of it.
void lightOutcome(Automat& a, const DrawLamps& lamps, int index) {
  if (isOutcome(index)) a.scene.setLamp(lamps.byIndex[static_cast<std::size_t>(index)], true);
}

int outcomeOfRoll(double roll) {
  const double r = std::isfinite(roll) ? std::clamp(std::round(roll), 0.0, 100.0) : 0.0;
  return drawOutcome(kBigDrawTable, Passes::atLeast, static_cast<int>(r));
}

// A running-light index: round(r x 12), the 12 of the top end taken as the last lamp.
int chaseIndex(Automat& a) { return std::min(static_cast<int>(std::floor(a.random() * 12 + 0.5)), kOutcomeCount - 1); }

void dispatch(Automat& a, std::string_view phase) {
  int index = a.zufall;
  if (!isOutcome(index)) {
    index = outcomeOfRoll(a.tmp);
    a.warn(phase, "zufall " + std::to_string(a.zufall) + " is no outcome of the big draw; the roll " +
                      std::to_string(a.tmp) + " decides again: outcome " + std::to_string(index));
  }
  const Outcome& o = kOutcomes[static_cast<std::size_t>(index)];
  const ladders::RiskLadder& ladder = ladders::riskLadder(o.ladder);
  a.risiko_vorgabe = o.value;
  bool take = false;
  switch (o.hand) {
    case Hand::climb: break;
    case Hand::climbOrTakeInUltra: take = a.ultra_sonderspiele == 1; break;
    case Hand::takeAsUltra:
      a.ultra_sonderspiele = 1;
      take = true;
      break;
  }
  a.jump(take ? ladder.takeStep() : ladder.climbEntry);
}

void install_wait(Program& p, const DrawLamps& lamps) {
  p.phase("draw_big").at(0, [](Automat& a) {
    a.playThreeTimes(Sound::warten_ausspielung_gross);
    a.counter = 0;
    a.abstoppen = 0;
    a.setButtons({.start = 1, .stop = 0, .risiko = 0, .teilen = 0});
  });

  const Phase round = p.phase("draw_big_wait_round");
  round.at(0, [lamps](Automat& a) {
    ladders::lamps_dark(a, LampGroup::ladder_lamps_dark_but_zero);
    a.scene.setLamp(lamps.plate, false);
  });
  for (int k = 0; k < kLitPhases; ++k)
    for (bool lit : {true, false}) {
      if (!lit && k == kLitPhases - 1) continue;  // the round ends lit
      round.at(kFirstLit + kBlinkPeriod * k + (lit ? 0 : 3), [lamps, lit](Automat& a) {
        setDrawLampsAndPlate(a, lamps, lit);
        if (a.abstoppen == 1) a.jump(steps::draw_big_chase);
      });
    }
  round.at(kRoundEnd, [entry = round.entry()](Automat& a) {
    a.counter += 1;
    if (a.counter < kRounds) a.jump(entry);
  });
}

void install_chase(Program& p, const DrawLamps& lamps) {
  const Phase chase = p.phase("draw_big_chase");
  chase.at(0, [lamps](Automat& a) {
    a.stopAllSounds();
    a.playThreeTimes(Sound::aussp_gross);
    a.counter = 0;
    a.abstoppen = 0;  // a Start press of the wait is used up
    a.setButtons({.start = 0, .stop = 1, .risiko = 1, .teilen = 0});
    setDrawLampsAndPlate(a, lamps, false);
  });
  chase.at(kChaseLamp, [lamps](Automat& a) {
    a.zufall = chaseIndex(a);
    lightOutcome(a, lamps, a.zufall);
  });
  chase.at(kChaseDark, [lamps](Automat& a) { setDrawLamps(a, lamps, false); });
  chase.at(kChaseCount, [head = chase.step(kChaseHead)](Automat& a) {
    a.counter += 1;
    if (a.abstoppen == 0 && a.counter < kChasePasses) a.jump(head);
  });
}

void install_result(Program& p, const DrawLamps& lamps) {
  const Phase result = p.phase("draw_big_result");
  result.at(0, [lamps](Automat& a) {
    a.stopAllSounds();
    a.play(Sound::treffer);
    a.tmp = a.percentRoll();
    a.zufall = outcomeOfRoll(a.tmp);
    lightOutcome(a, lamps, a.zufall);
  });
  for (int i = 1; i <= kResultBlinkSteps; ++i)
    result.at(i, [lamps, lit = i % 2 == 0](Automat& a) {
      if (lit) lightOutcome(a, lamps, a.zufall);
      else setDrawLamps(a, lamps, false);
    });

  const Phase hand = p.phase("draw_big_dispatch");
  hand.at(0, [name = hand.name()](Automat& a) { dispatch(a, name); });
}

}  // namespace

void install_big_draw(Program& p) {
  const DrawLamps lamps = drawLamps();
  install_wait(p, lamps);
  install_chase(p, lamps);
  install_result(p, lamps);
}

}  // namespace kwiba::draws
