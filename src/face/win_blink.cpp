// The win blink: the lit copies of the winning symbols in the five win rows light for one clip step
// and are parked for the rest of each pass, while `blinken` names a win.

#include <array>
#include <string>
#include <string_view>

#include "assets/placements.hpp"
#include "engine/automat.hpp"
#include "face/install_face.hpp"

namespace kwiba {
namespace {

struct WinRow {
  std::string State::*symbol;
  int reel;     // index of a.scene.reel()
  int litCopy;  // index of its lit copies
  double homeY, parkedY;
};

// w1, w2, w3, w4 (the side rows), then w5 (the middle row).
const std::array<WinRow, 5> kRows = {{
    {&State::w1, assets::kReelLeft, 0, assets::reel(assets::kReelLeft).rowY[2], 9323},    // w_pos_3_on
    {&State::w2, assets::kReelLeft, 1, assets::reel(assets::kReelLeft).rowY[3], 9358},    // w_pos_4_on
    {&State::w3, assets::kReelRight, 0, assets::reel(assets::kReelRight).rowY[2], 9339},  // w_pos_9_on
    {&State::w4, assets::kReelRight, 1, assets::reel(assets::kReelRight).rowY[3], 9323},  // w_pos_10_on
    {&State::w5, assets::kReelMiddle, 0, assets::reel(assets::kReelMiddle).rowY[2], 9358},  // w_pos_15_on
}};
constexpr int kMiddleRow = 4;

// The copies a reel stop made: looked up at each use, since every stop makes them anew and a
// spinning reel has none.
void moveCopy(Automat& a, const WinRow& row, bool lit) {
  a.scene.moveY(a.scene.reel(row.reel).lit[static_cast<std::size_t>(row.litCopy)], lit ? row.homeY : row.parkedY);
}

bool oneOf(std::string_view s, std::initializer_list<std::string_view> texts) {
  for (std::string_view t : texts)
    if (s == t) return true;
  return false;
}

bool isLineValue(std::string_view s) { return oneOf(s, {"30", "40", "70", "90", "150", "180", "310", "370"}); }

// Which copies the blink lights: side rows by rule, the middle row by its own rule. The names are
// compared as views, so that a name of another length is passed over without reading its characters.
void lightSelected(Automat& a) {
  using namespace std::string_view_literals;
  const std::string_view b = a.blinken;
  const std::string_view w5 = a.w5;
  auto sideIs = [&](int r, std::string_view symbol) { return std::string_view(a.*kRows[static_cast<std::size_t>(r)].symbol) == symbol; };
  bool side[4] = {false, false, false, false};
  bool middle = false;
  if (b == "krone"sv) {
    for (int r = 0; r < 4; ++r) side[r] = sideIs(r, "krone"sv);
    middle = oneOf(w5, {"krone", "krone_s", "101010", "50g"});
  } else if (b == "1"sv) {
    middle = true;
  } else if (b == "2"sv) {
    side[2] = side[3] = true;
    middle = true;
  } else if (b == "50"sv) {
    for (int r = 0; r < 4; ++r) side[r] = sideIs(r, "50"sv);
    middle = oneOf(w5, {"50", "krone", "krone_s", "50g"});
  } else if (isLineValue(b)) {
    for (int r = 0; r < 4; ++r) side[r] = sideIs(r, b);
    middle = w5 == b || oneOf(w5, {"krone", "krone_s"});
  }
  for (int r = 0; r < 4; ++r)
    if (side[r]) moveCopy(a, kRows[static_cast<std::size_t>(r)], true);
  if (middle) moveCopy(a, kRows[kMiddleRow], true);
}

}  // namespace

void install_win_blink(Program& p) {
  p.clip("gewinn_blinken_24", 1, [](Automat& a, ClipId) {
    if (!a.blinken.empty()) lightSelected(a);
  });
  p.clip("gewinn_blinken_24", 2, [](Automat& a, ClipId) {
    if (a.blinken.empty()) return;
    for (const WinRow& row : kRows) moveCopy(a, row, false);
  });
}

}  // namespace kwiba
