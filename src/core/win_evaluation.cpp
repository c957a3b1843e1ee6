// Step 99: what the game has won and where play goes on. The rules run in order; a later rule
// overwrites what an earlier one set.

#include <array>
#include <string_view>

#include "core/entry_steps.hpp"
#include "core/install.hpp"
#include "core/win_evaluation.hpp"

namespace kwiba {
namespace {

using std::string_view;

constexpr string_view kKrone = "krone";
constexpr string_view kKroneS = "krone_s";
constexpr string_view kBlinkMiddle = "1";  // the win blink lights the middle row

// The middle symbol alone.
struct MiddleWin {
  string_view symbol;
  int value;
  int code;
};
constexpr std::array<MiddleWin, 4> kMiddleWins = {{{"krone", 30, 1}, {"krone_s", 40, 2}, {"101010", 30, 1}, {"50g", 50, 3}}};

// Lines, lowest first so that of several lines the highest stands.
struct Line {
  string_view symbol;
  int value;
  int code;
};
constexpr std::array<Line, 9> kLines = {{
    {"30", 30, 1}, {"40", 40, 2}, {"50", 50, 3}, {"70", 70, 0}, {"90", 90, 0},
    {"150", 150, 0}, {"180", 180, 0}, {"310", 310, 0}, {"370", 370, 0},
}};

// The crown rules a to m, in their order.
enum class Left { one, both };                   // at least one left crown, or both
enum class Right { row4Only, row3Only, either, both };
enum class Raise { none, left, right };
struct CrownRule {
  string_view middle;
  Left left;
  Right right;
  Raise raise;
  int value;  // with a follow-up code: the value set; 0 and code 0: only the raise
  int code;
};
constexpr std::array<CrownRule, 13> kCrownRules = {{
    {"krone", Left::one, Right::row4Only, Raise::left, 0, 0},
    {"krone_s", Left::one, Right::row4Only, Raise::left, 0, 0},
    {"krone", Left::one, Right::row3Only, Raise::right, 0, 0},
    {"krone_s", Left::one, Right::row3Only, Raise::right, 0, 0},
    {"krone", Left::one, Right::row4Only, Raise::left, 1, 6},
    {"krone", Left::one, Right::row3Only, Raise::none, 1, 7},
    {"krone", Left::both, Right::either, Raise::none, 4000, 5},
    {"krone", Left::one, Right::both, Raise::none, 4000, 5},
    {"krone_s", Left::one, Right::either, Raise::none, 1, 8},
    {"101010", Left::both, Right::both, Raise::none, 2, 9},
    {"50g", Left::both, Right::both, Raise::none, 2, 10},
    {"krone_s", Left::both, Right::both, Raise::none, 2, 11},
    {"krone", Left::both, Right::both, Raise::none, 2, 12},
}};

// Where the crown features go, by follow-up code 5 to 12.
constexpr std::array<int, 8> kCrownFeatures = {
    steps::ladder_middle_climb, steps::draw_start_left, steps::draw_start_right, steps::draw_big,
    steps::jackpot_win_left,    steps::jackpot_win_right, steps::crown_win_left, steps::crown_win_right,
};

// Without special games a direct hit of a side ladder, by the value of a line of code 0.
struct Hit {
  int value;
  int step;
};
constexpr std::array<Hit, 6> kHits = {{
    {70, steps::draw_lower_left_hit}, {150, steps::draw_lower_left_hit}, {310, steps::draw_lower_left_hit},
    {90, steps::draw_lower_right_hit}, {180, steps::draw_lower_right_hit}, {370, steps::draw_lower_right_hit},
}};
// Without special games the lower draws, by follow-up code 1 to 3.
constexpr std::array<int, 3> kLowerDraws = {steps::draw_lower_left, steps::draw_lower_right, steps::draw_lower_middle};

constexpr int kSpecialGameWin = 400;
constexpr int kRightLadderPart = 370;
constexpr int kLeftLadderPart = 30;  // 370 + 30: the 4.00 split over both side ladders
constexpr int kFirstCrownFeature = 5;

bool middleSpecial(string_view w5) { return w5 == kKrone || w5 == kKroneS || w5 == "101010" || w5 == "50g"; }

bool holds(const CrownRule& rule, const State& s) {
  if (s.w5 != rule.middle) return false;
  const int left = (s.w1 == kKrone) + (s.w2 == kKrone);
  const bool row3 = s.w3 == kKrone, row4 = s.w4 == kKrone;
  if (rule.left == Left::one ? left == 0 : left != 2) return false;
  switch (rule.right) {
    case Right::row4Only: return row4 && !row3;
    case Right::row3Only: return row3 && !row4;
    case Right::either: return row3 || row4;
    case Right::both: return row3 && row4;
  }
  return false;
}

void symbolWins(State& s) {
  for (const MiddleWin& m : kMiddleWins)
    if (s.w5 == m.symbol) {
      s.risiko_vorgabe = m.value;
      s.risikoleiter = m.code;
      s.blinken = std::string(kBlinkMiddle);
    }
  for (const Line& line : kLines) {
    const bool middle = s.w5 == line.symbol || s.w5 == kKrone || s.w5 == kKroneS || (line.value == 50 && s.w5 == "50g");
    if ((s.w1 == line.symbol || s.w2 == line.symbol) && (s.w3 == line.symbol || s.w4 == line.symbol) && middle) {
      s.risiko_vorgabe = line.value;
      s.blinken = line.symbol;
      s.risikoleiter = line.code;
    }
  }
}

void crownWins(State& s) {
  s.kronen = (s.w1 == kKrone) + (s.w2 == kKrone) + (s.w3 == kKrone) + (s.w4 == kKrone) +
             ((s.w5 == kKrone || s.w5 == kKroneS) ? 1 : 0);
  if (s.kronen <= 1) return;
  for (const CrownRule& rule : kCrownRules) {
    if (!holds(rule, s)) continue;
    // A raise request stays set when a later rule changes the value and the code.
    if (rule.raise == Raise::left) s.jackpot_L_up = 1;
    if (rule.raise == Raise::right) s.jackpot_R_up = 1;
    if (rule.code != 0) {
      s.risiko_vorgabe = rule.value;
      s.risikoleiter = rule.code;
      s.blinken = kKrone;
    }
  }
}

// With special games held every win short of a crown feature, and every stop on a gold field, is 4.00.
int specialGameWin(State& s) {
  if (s.risikoleiter == 1 || s.risikoleiter == 2) s.risikoleiter = 0;
  if (s.risiko_vorgabe > 0) s.risiko_vorgabe = kSpecialGameWin;
  if (s.feld == "gold") {
    s.risiko_vorgabe = kSpecialGameWin;
    if (s.blinken.empty()) s.blinken = std::string(kBlinkMiddle);
  }
  if (s.risiko_vorgabe != kSpecialGameWin) return 0;
  if (s.sonderspieleValue() < 10 && s.ultra_sonderspiele == 0) {
    if (middleSpecial(s.w5)) {
      s.risiko_vorgabe2 = 0;
      return steps::ladder_middle_climb;
    }
    s.risiko_vorgabe = kRightLadderPart;
    s.risiko_vorgabe2 = kLeftLadderPart;
    return steps::ladder_right_climb;
  }
  s.risiko_vorgabe2 = 0;
  return middleSpecial(s.w5) || s.step_risiko_mitte == 1 ? steps::ladder_middle_climb : steps::win_4_euro_pay;
}

int lowerWin(const State& s) {
  int target = 0;
  if (s.risikoleiter == 0)
    for (const Hit& hit : kHits)
      if (s.risiko_vorgabe == hit.value) target = hit.step;
  if (s.risikoleiter >= 1 && s.risikoleiter <= 3) target = kLowerDraws[static_cast<std::size_t>(s.risikoleiter - 1)];
  return target;
}

}  // namespace

int win_evaluation_target(State& s) {
  s.button_stop = 0;
  s.risiko_vorgabe = 0;
  s.risikoleiter = 0;
  s.blinken.clear();
  symbolWins(s);
  crownWins(s);

  int target = 0;
  if (s.specialGamesHeld() && s.risikoleiter < kFirstCrownFeature) target = specialGameWin(s);
  if (!s.specialGamesHeld()) target = lowerWin(s);
  if (s.risikoleiter >= kFirstCrownFeature) {
    if (s.specialGamesHeld()) s.win_4_euro = 1;  // paid once the feature is over
    target = kCrownFeatures[static_cast<std::size_t>(s.risikoleiter - kFirstCrownFeature)];
  }
  return target;
}

void install_win_evaluation(Program& p) {
  p.phase("win_evaluation").at(0, [](Automat& a) {
    if (int target = win_evaluation_target(a)) a.jump(target);
  });
}

}  // namespace kwiba
