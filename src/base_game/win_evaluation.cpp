// Step 99: what the game has won and where play goes on. The rules run in order; a later rule
// overwrites what an earlier one set.

#include <array>
#include <cstdint>
#include <string_view>

#include "base_game/install_base_game.hpp"
#include "base_game/win_evaluation.hpp"
#include "engine/entry_steps.hpp"

namespace kwiba {
namespace {

using std::string_view;

// The symbols the rules name. The rules read each win row once, as one of these: a row of any other text
// is none of them.
enum class Sym : std::uint8_t { other, krone, krone_s, s101010, s50g, s30, s40, s50, s70, s90, s150, s180, s310, s370 };
constexpr std::array<string_view, 14> kSymNames = {"",   "krone", "krone_s", "101010", "50g", "30",  "40",
                                                   "50", "70",    "90",      "150",    "180", "310", "370"};

// A text of up to seven characters as one number, its length in the top byte, so that a row is told
// apart from the names by number compares.
constexpr std::uint64_t textKey(string_view text) {
  if (text.size() > 7) return 0;
  std::uint64_t key = std::uint64_t{text.size()} << 56;
  for (std::size_t i = 0; i < text.size(); ++i) key |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
  return key;
}

constexpr std::array<std::uint64_t, kSymNames.size()> kSymKeys = [] {
  std::array<std::uint64_t, kSymNames.size()> keys{};
  for (std::size_t i = 1; i < kSymNames.size(); ++i) keys[i] = textKey(kSymNames[i]);
  return keys;
}();

Sym classify(string_view row) {
  const std::uint64_t key = textKey(row);
  for (std::size_t i = 1; i < kSymKeys.size(); ++i)
    if (key == kSymKeys[i]) return static_cast<Sym>(i);
  return Sym::other;
}

struct Rows {
  Sym w1, w2, w3, w4, w5;
};

constexpr string_view kBlinkMiddle = "1";  // the win blink lights the middle row

// A symbol's win: its value and its follow-up code.
struct SymbolWin {
  Sym symbol;
  int value;
  int code;
};

// The middle symbol alone.
constexpr std::array<SymbolWin, 4> kMiddleWins = {{{Sym::krone, 30, 1}, {Sym::krone_s, 40, 2}, {Sym::s101010, 30, 1}, {Sym::s50g, 50, 3}}};

// Lines, lowest first so that of several lines the highest stands.
constexpr std::array<SymbolWin, 9> kLines = {{
    {Sym::s30, 30, 1}, {Sym::s40, 40, 2}, {Sym::s50, 50, 3}, {Sym::s70, 70, 0}, {Sym::s90, 90, 0},
    {Sym::s150, 150, 0}, {Sym::s180, 180, 0}, {Sym::s310, 310, 0}, {Sym::s370, 370, 0},
}};

// The crown rules a to m, in their order.
enum class Left { one, both };                   // at least one left crown, or both
enum class Right { row4Only, row3Only, either, both };
enum class Raise { none, left, right };
struct CrownRule {
  Sym middle;
  Left left;
  Right right;
  Raise raise;
  int value;  // with a follow-up code: the value set; 0 and code 0: only the raise
  int code;
};
constexpr std::array<CrownRule, 13> kCrownRules = {{
    {Sym::krone, Left::one, Right::row4Only, Raise::left, 0, 0},
    {Sym::krone_s, Left::one, Right::row4Only, Raise::left, 0, 0},
    {Sym::krone, Left::one, Right::row3Only, Raise::right, 0, 0},
    {Sym::krone_s, Left::one, Right::row3Only, Raise::right, 0, 0},
    {Sym::krone, Left::one, Right::row4Only, Raise::left, 1, 6},
    {Sym::krone, Left::one, Right::row3Only, Raise::none, 1, 7},
    {Sym::krone, Left::both, Right::either, Raise::none, 4000, 5},
    {Sym::krone, Left::one, Right::both, Raise::none, 4000, 5},
    {Sym::krone_s, Left::one, Right::either, Raise::none, 1, 8},
    {Sym::s101010, Left::both, Right::both, Raise::none, 2, 9},
    {Sym::s50g, Left::both, Right::both, Raise::none, 2, 10},
    {Sym::krone_s, Left::both, Right::both, Raise::none, 2, 11},
    {Sym::krone, Left::both, Right::both, Raise::none, 2, 12},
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

bool middleSpecial(Sym w5) { return w5 == Sym::krone || w5 == Sym::krone_s || w5 == Sym::s101010 || w5 == Sym::s50g; }

bool holds(const CrownRule& rule, const Rows& w) {
  if (w.w5 != rule.middle) return false;
  const int left = (w.w1 == Sym::krone) + (w.w2 == Sym::krone);
  const bool row3 = w.w3 == Sym::krone, row4 = w.w4 == Sym::krone;
  if (rule.left == Left::one ? left == 0 : left != 2) return false;
  switch (rule.right) {
    case Right::row4Only: return row4 && !row3;
    case Right::row3Only: return row3 && !row4;
    case Right::either: return row3 || row4;
    case Right::both: return row3 && row4;
  }
  return false;
}

void symbolWins(State& s, const Rows& w) {
  for (const SymbolWin& m : kMiddleWins)
    if (w.w5 == m.symbol) {
      s.risiko_vorgabe = m.value;
      s.risikoleiter = m.code;
      s.blinken = std::string(kBlinkMiddle);
    }
  for (const SymbolWin& line : kLines) {
    const Sym sym = line.symbol;
    const bool middle = w.w5 == sym || w.w5 == Sym::krone || w.w5 == Sym::krone_s || (line.value == 50 && w.w5 == Sym::s50g);
    if ((w.w1 == sym || w.w2 == sym) && (w.w3 == sym || w.w4 == sym) && middle) {
      s.risiko_vorgabe = line.value;
      s.blinken = kSymNames[static_cast<std::size_t>(sym)];
      s.risikoleiter = line.code;
    }
  }
}

void crownWins(State& s, const Rows& w) {
  s.kronen = (w.w1 == Sym::krone) + (w.w2 == Sym::krone) + (w.w3 == Sym::krone) + (w.w4 == Sym::krone) +
             ((w.w5 == Sym::krone || w.w5 == Sym::krone_s) ? 1 : 0);
  if (s.kronen <= 1) return;
  for (const CrownRule& rule : kCrownRules) {
    if (!holds(rule, w)) continue;
    // A raise request stays set when a later rule changes the value and the code.
    if (rule.raise == Raise::left) s.jackpot_L_up = 1;
    if (rule.raise == Raise::right) s.jackpot_R_up = 1;
    if (rule.code != 0) {
      s.risiko_vorgabe = rule.value;
      s.risikoleiter = rule.code;
      s.blinken = kSymNames[static_cast<std::size_t>(Sym::krone)];
    }
  }
}

// With special games held every win short of a crown feature, and every stop on a gold field, is 4.00.
int specialGameWin(State& s, const Rows& w) {
  if (s.risikoleiter == 1 || s.risikoleiter == 2) s.risikoleiter = 0;
  if (s.risiko_vorgabe > 0) s.risiko_vorgabe = kSpecialGameWin;
  if (s.feld == "gold") {
    s.risiko_vorgabe = kSpecialGameWin;
    if (s.blinken.empty()) s.blinken = std::string(kBlinkMiddle);
  }
  if (s.risiko_vorgabe != kSpecialGameWin) return 0;
  if (s.sonderspieleValue() < 10 && s.ultra_sonderspiele == 0) {
    if (middleSpecial(w.w5)) {
      s.risiko_vorgabe2 = 0;
      return steps::ladder_middle_climb;
    }
    s.risiko_vorgabe = kRightLadderPart;
    s.risiko_vorgabe2 = kLeftLadderPart;
    return steps::ladder_right_climb;
  }
  s.risiko_vorgabe2 = 0;
  return middleSpecial(w.w5) || s.step_risiko_mitte == 1 ? steps::ladder_middle_climb : steps::win_4_euro_pay;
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
  const Rows w{classify(s.w1), classify(s.w2), classify(s.w3), classify(s.w4), classify(s.w5)};
  symbolWins(s, w);
  crownWins(s, w);

  int target = 0;
  if (s.specialGamesHeld() && s.risikoleiter < kFirstCrownFeature) target = specialGameWin(s, w);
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
