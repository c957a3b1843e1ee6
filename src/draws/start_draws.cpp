// The START draws of special games: a melody that a START press cuts short, a running light over the
// side ladder's five special-game rungs that Risk or Stop ends, one roll for the rung, its blink, and the
// hand-over to the ladder's climb, or to its take for the top rung in ultra special games. Where the
// light stood or when a press came has no bearing on the roll: presses only shorten the show.

#include <array>
#include <string>
#include <string_view>

#include "draws/draw_phases.hpp"
#include "draws/draw_table.hpp"
#include "ladders/lamp_groups.hpp"
#include "ladders/risk_ladders.hpp"

namespace kwiba::draws {
namespace {

using assets::Ladder;
using ladders::RiskLadder;

// The steps of a draw, counted from its entry.
constexpr int kBlinkPhases = 26;  // 13 lit and 13 dark, every third step, the first lit
constexpr int kBlinkPeriod = 3;
constexpr int kChaseStart = 80;   // after three holding steps
constexpr int kChaseSteps = 64;   // one lamp a tick
constexpr int kPassEnd = kChaseStart + 1 + kChaseSteps;
constexpr int kPasses = 3;
constexpr int kResult = kPassEnd + 1;
constexpr int kHitBlinkSteps = 11;  // 6 lit, 5 dark
constexpr int kEnd = kResult + 1 + kHitBlinkSteps;

// The five special-game rungs of a side ladder, by their stage on it.
constexpr int kLowestRung = 5;
constexpr int kTopRung = 9;
// The order of the running light: the START rung first, then by turns below and above it.
constexpr std::array<int, 5> kChaseOrder = {7, 5, 8, 6, 9};
// The roll passes a bound when it is greater; the outcome is the rung's stage.
constexpr std::array<DrawRow, 5> kDrawnRung = {{{0, 5}, {30, 6}, {70, 7}, {90, 8}, {98, 9}}};

struct StartDraw {
  Ladder ladder;
  std::string_view melody, chase, result, end;  // the phase names
  // Where a START press seen in the melody jumps, counted from the running light's start: the left draw
  // holds one step before it, the right draw enters it at once.
  int melodySkip;
};

constexpr std::array<StartDraw, 2> kStartDraws = {{
    {.ladder = Ladder::left,
     .melody = "draw_start_left",
     .chase = "draw_start_left_chase",
     .result = "draw_start_left_result",
     .end = "draw_start_left_end",
     .melodySkip = -1},
    {.ladder = Ladder::right,
     .melody = "draw_start_right",
     .chase = "draw_start_right_chase",
     .result = "draw_start_right_result",
     .end = "draw_start_right_end",
     .melodySkip = 0},
}};

// The stage of one of the five rungs whose value the draw holds; 0 for any other value.
int drawnStage(const RiskLadder& l, int value) {
  const int stage = l.stageOf(value);
  return stage >= kLowestRung ? stage : 0;
}

// The lowest rung is handed on one rung higher.
int handedOn(const RiskLadder& l, int value) {
  return value == l.rung(kLowestRung).value ? l.rung(kLowestRung + 1).value : value;
}

// Lights the rung of that stage and darkens the other four; 0 darkens all five.
void showOnly(Automat& a, const RiskLadder& l, int stage) {
  for (int s = kLowestRung; s <= kTopRung; ++s) a.scene.setLamp(l.lamps().rung(s), s == stage);
}
void showAll(Automat& a, const RiskLadder& l, bool lit) {
  for (int s = kLowestRung; s <= kTopRung; ++s) a.scene.setLamp(l.lamps().rung(s), lit);
}

void melodyStart(Automat& a, const StartDraw& d) {
  a.stopAllSounds();
  a.play(assets::Sound::START_melodie);
  // A request left from before the draw (the START press at the offer, a Stop in the spin) is void.
  a.abstoppen = 0;
  a.setButtons({.start = 1, .stop = 0, .risiko = 0, .teilen = 0});
  // Closes the offer: the START lamps clip no longer writes the Start button.
  a.start_blinken = 0;
  ladders::lamps_dark(a, ladders::LampGroup::start_draw_lamps_dark, d.ladder);
}

void chaseStart(Automat& a) {
  a.stopAllSounds();
  a.playThreeTimes(assets::Sound::START_ausspielung);
  a.counter = 0;
  a.abstoppen = 0;
  a.setButtons({.start = 0, .stop = 1, .risiko = 1, .teilen = 0});
}

void result(Automat& a, const RiskLadder& l) {
  a.stopAllSounds();
  a.button_risiko = 0;
  a.button_stop = 0;
  a.zufall = a.percentRoll();
  a.risiko_vorgabe = l.rung(drawOutcome(kDrawnRung, Passes::above, a.zufall)).value;
  showAll(a, l, false);
}

// The lit steps show the drawn rung; the dark ones show the rung it is handed on as, when it is raised.
void hitBlink(Automat& a, const RiskLadder& l, bool lit) {
  const int value = a.risiko_vorgabe;
  if (lit)
    showOnly(a, l, drawnStage(l, value));
  else
    showOnly(a, l, handedOn(l, value) != value ? drawnStage(l, handedOn(l, value)) : 0);
}

void end(Automat& a, const StartDraw& d, const RiskLadder& l) {
  if (!drawnStage(l, a.risiko_vorgabe))
    // Only a value set from outside play gets here; the climb is the ladder's to judge.
    a.warn(d.end, "risiko_vorgabe " + std::to_string(a.risiko_vorgabe) + " is no special-games rung of the " +
                      l.side + " ladder; it goes to the climb as it stands");
  a.risiko_vorgabe = handedOn(l, a.risiko_vorgabe);
  if (a.risiko_vorgabe == l.topRung().value && a.ultra_sonderspiele == 1)
    a.jump(l.takeStep());
  else
    a.jump(l.climbEntry);
}

void install(Program& p, const StartDraw& d) {
  const RiskLadder& l = ladders::riskLadder(d.ladder);
  const Phase melody = p.phase(d.melody, l.startDraw);
  const int skip = melody.step(kChaseStart + d.melodySkip);
  melody.at(0, [&d](Automat& a) { melodyStart(a, d); });
  for (int k = 0; k < kBlinkPhases; ++k)
    melody.at(1 + kBlinkPeriod * k, [&l, skip, lit = k % 2 == 0](Automat& a) {
      showAll(a, l, lit);
      if (a.abstoppen == 1) a.jump(skip);
    });
  // The holding steps before the running light belong to the melody; the left draw's skip lands there.
  p.cover(melody.entry(), melody.step(kChaseStart - 1));

  const Phase chase = p.phase(d.chase, melody.step(kChaseStart));
  const int resultStep = melody.step(kResult);
  chase.at(0, chaseStart);
  for (int i = 0; i < kChaseSteps; ++i)
    chase.at(1 + i, [&l, resultStep, stage = kChaseOrder[static_cast<std::size_t>(i) % kChaseOrder.size()]](Automat& a) {
      showOnly(a, l, stage);
      if (a.abstoppen == 1) a.jump(resultStep);
    });
  chase.at(1 + kChaseSteps, [first = chase.step(1)](Automat& a) {
    a.counter += 1;
    if (a.counter < kPasses) a.jump(first);
  });

  const Phase hit = p.phase(d.result, resultStep);
  hit.at(0, [&l](Automat& a) { result(a, l); });
  for (int i = 0; i < kHitBlinkSteps; ++i)
    hit.at(1 + i, [&l, first = i == 0, lit = i % 2 == 0](Automat& a) {
      if (first) a.play(assets::Sound::treffer);
      hitBlink(a, l, lit);
    });

  p.phase(d.end, melody.step(kEnd)).at(0, [&d, &l](Automat& a) { end(a, d, l); });
}

}  // namespace

void install_start_draws(Program& p) {
  for (const StartDraw& d : kStartDraws) install(p, d);
}

}  // namespace kwiba::draws
