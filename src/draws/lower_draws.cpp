// The lower draws: while Risk and Stop are enabled a bar fills over the lowest lamps of a ladder, and a
// press of either cuts it short; then a roll of its own picks one of the ladder's lowest values, whose
// lamp blinks three times before the value goes to the ladder's climb. Where the bar stood plays no part
// in the result. The left, right and middle draws are one phase installed from each member's record; the
// left and right hit blinks also take the direct hits of win_evaluation.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

constexpr int kBarSteps = 17;
constexpr int kBigDrawDue = 1;  // the middle ladder's code that climbs to the big draw

// A roll that overrides the table when it comes up exactly.
struct ExactRoll {
  int roll;
  int outcome;
};

struct LowerDraw {
  std::string_view draw, result, hit;  // the phases, by the names of their entries
  Ladder ladder;
  std::span<const DrawRow> table;  // the roll greater than the bound
  std::optional<ExactRoll> exact;
  std::span<const int, kBarSteps> bar;  // by bar step, how many bar lamps are lit, lowest first
  // The ladder's lamps from the bottom up (its rungs, then its top lamp) that the bar runs over, and those
  // that the result and the hit blink darken.
  int barLamps;
  int blinkLamps;
  bool jumpsToClimb;  // the last hit step jumps into the climb; else play runs on into it
};

constexpr std::array<DrawRow, 5> kLeftTable = {{{0, 30}, {70, 70}, {80, 150}, {95, 310}, {98, 2000}}};
constexpr std::array<DrawRow, 5> kRightTable = {{{0, 40}, {70, 90}, {80, 180}, {95, 370}, {98, 3000}}};
constexpr std::array<DrawRow, 5> kMiddleTable = {{{0, 50}, {50, 100}, {80, 200}, {95, 400}, {98, 4000}}};

constexpr std::array<int, kBarSteps> kSideBar = {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2};
constexpr std::array<int, kBarSteps> kMiddleBar = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5};

constexpr std::array<LowerDraw, 3> kLowerDraws = {{
    {.draw = "draw_lower_left",
     .result = "draw_lower_left_result",
     .hit = "draw_lower_left_hit",
     .ladder = Ladder::left,
     .table = kLeftTable,
     .exact = std::nullopt,
     .bar = kSideBar,
     .barLamps = 5,
     .blinkLamps = 9,
     .jumpsToClimb = false},
    {.draw = "draw_lower_right",
     .result = "draw_lower_right_result",
     .hit = "draw_lower_right_hit",
     .ladder = Ladder::right,
     .table = kRightTable,
     .exact = std::nullopt,
     .bar = kSideBar,
     .barLamps = 5,
     .blinkLamps = 9,
     .jumpsToClimb = false},
    // The bar and the blink take the draw plate above the five rungs: it stands for the big draw.
    {.draw = "draw_lower_middle",
     .result = "draw_lower_middle_result",
     .hit = "draw_lower_middle_hit",
     .ladder = Ladder::middle,
     .table = kMiddleTable,
     .exact = ExactRoll{.roll = 55, .outcome = kBigDrawDue},
     .bar = kMiddleBar,
     .barLamps = 6,
     .blinkLamps = 6,
     .jumpsToClimb = true},
}};

// The hit blink, by step: its opening, then the value's lamp lit three times with a dark step between.
enum class Hit { opens, lit, dark };
constexpr std::array<Hit, 6> kHitBlink = {Hit::opens, Hit::lit, Hit::dark, Hit::lit, Hit::dark, Hit::lit};

// Each bar runs on into its result and each result into its hit blink; the side blinks run on into their
// climbs, and the right draw is the left one 530 steps later.
constexpr bool followsInOrder(int draw, int result, int hit) { return result == draw + 1 + kBarSteps && hit == result + 1; }
static_assert(followsInOrder(steps::draw_lower_left, steps::draw_lower_left_result, steps::draw_lower_left_hit));
static_assert(followsInOrder(steps::draw_lower_right, steps::draw_lower_right_result, steps::draw_lower_right_hit));
static_assert(followsInOrder(steps::draw_lower_middle, steps::draw_lower_middle_result, steps::draw_lower_middle_hit));
static_assert(steps::draw_lower_left_hit + static_cast<int>(kHitBlink.size()) == steps::ladder_left_climb);
static_assert(steps::draw_lower_right_hit + static_cast<int>(kHitBlink.size()) == steps::ladder_right_climb);
static_assert(steps::draw_lower_right == steps::draw_lower_left + 530);

struct DrawLamps {
  std::vector<int> bar, blink;
  LampListId barList, blinkList;  // the same lamps, as the scene writes them at once
};

DrawLamps drawLamps(const LowerDraw& d) {
  const assets::LadderLamps& l = assets::ladderLamps(d.ladder);
  std::vector<int> upward(l.rungLamps().begin(), l.rungLamps().end());
  upward.push_back(l.top);
  auto lowest = [&upward](int n) { return std::vector<int>(upward.begin(), upward.begin() + n); };
  DrawLamps lamps{lowest(d.barLamps), lowest(d.blinkLamps), 0, 0};
  lamps.barList = internLampList(lamps.bar);
  lamps.blinkList = internLampList(lamps.blink);
  return lamps;
}

// The lamp of the value among the blink's lamps; -1 for a value that has none there.
int valueLamp(const LowerDraw& d, const DrawLamps& lamps, int value) {
  const int lamp = ladders::riskLadder(d.ladder).lampOf(value);
  return std::ranges::find(lamps.blink, lamp) != lamps.blink.end() ? lamp : -1;
}

void lightValue(Automat& a, const LowerDraw& d, const DrawLamps& lamps) {
  if (const int lamp = valueLamp(d, lamps, a.risiko_vorgabe); lamp >= 0) a.scene.setLamp(lamp, true);
}

// The entry and the hit's opening darken the ladder lamps and the bar, which on the middle ladder has the
// draw plate on top.
void darkenLadderAndBar(Automat& a, const DrawLamps& lamps) {
  ladders::lamps_dark(a, LampGroup::ladder_lamps_dark);
  a.scene.setLamps(lamps.barList, 0);
}

void open(Automat& a, const DrawLamps& lamps) {
  a.play(Sound::aussp_unten);
  a.button_stop = 1;
  a.button_risiko = 1;
  a.abstoppen = 0;  // a press from before the draw does not count
  darkenLadderAndBar(a, lamps);
}

void barStep(Automat& a, const DrawLamps& lamps, int lit, bool polls, int result) {
  // The lowest `lit` lamps of the bar.
  a.scene.setLamps(lamps.barList, lit > 0 ? (std::uint64_t{1} << lit) - 1 : 0);
  if (polls && a.abstoppen == 1) a.jump(result);
}

void drawResult(Automat& a, const LowerDraw& d, const DrawLamps& lamps) {
  a.stopAllSounds();
  a.button_risiko = 0;
  a.button_stop = 0;
  a.zufall = a.percentRoll();
  a.risiko_vorgabe = drawOutcome(d.table, Passes::above, a.zufall);
  if (d.exact && a.zufall == d.exact->roll) a.risiko_vorgabe = d.exact->outcome;
  a.scene.setLamps(lamps.blinkList, 0);
  lightValue(a, d, lamps);
}

void openHit(Automat& a, const LowerDraw& d, const DrawLamps& lamps) {
  a.play(Sound::aussp_unten_treffer);
  darkenLadderAndBar(a, lamps);
  // No draw and no direct hit brings such a value; the blink shows nothing and the climb gets the value
  // as it stands, which tells of it in its turn.
  if (valueLamp(d, lamps, a.risiko_vorgabe) < 0)
    a.warn(d.hit, "risiko_vorgabe " + std::to_string(a.risiko_vorgabe) +
                      " has no lamp in this blink; it lights none and hands the value on to the climb as it stands");
}

void install_lower_draw(Program& p, const LowerDraw& d) {
  const DrawLamps lamps = drawLamps(d);
  const Phase draw = p.phase(d.draw);
  const Phase result = p.phase(d.result);
  const Phase hit = p.phase(d.hit);

  draw.at(0, [lamps](Automat& a) { open(a, lamps); });
  for (int k = 0; k < kBarSteps; ++k) {
    // The last bar step does not poll: a press then comes too late to shorten the bar.
    const bool polls = k + 1 < kBarSteps;
    draw.at(1 + k, [lamps, lit = d.bar[static_cast<std::size_t>(k)], polls, to = result.entry()](Automat& a) {
      barStep(a, lamps, lit, polls, to);
    });
  }
  result.at(0, [&d, lamps](Automat& a) { drawResult(a, d, lamps); });

  const int climb = ladders::riskLadder(d.ladder).climbEntry;
  for (std::size_t k = 0; k < kHitBlink.size(); ++k) {
    const bool handsOver = d.jumpsToClimb && k + 1 == kHitBlink.size();
    hit.at(static_cast<int>(k), [&d, lamps, step = kHitBlink[k], handsOver, climb](Automat& a) {
      switch (step) {
        case Hit::opens: openHit(a, d, lamps); break;
        case Hit::lit: lightValue(a, d, lamps); break;
        case Hit::dark: a.scene.setLamps(lamps.blinkList, 0); break;
      }
      if (handsOver) a.jump(climb);
    });
  }
}

}  // namespace

void install_lower_draws(Program& p) {
  for (const LowerDraw& d : kLowerDraws) install_lower_draw(p, d);
}

}  // namespace kwiba::draws
