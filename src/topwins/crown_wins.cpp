// The crown wins: four side crowns over a crown_s (left) or over a fifth crown (right) pay 100 special
// games without risk. The side's copy of the award loop counts them while the side's 100-games lamp
// blinks on two of its holding steps, and then play goes on into the crown show.

#include <string_view>
#include <tuple>

#include "assets/ladder_lamps.hpp"
#include "engine/entry_steps.hpp"
#include "ladders/lamp_groups.hpp"
#include "topwins/special_games_award.hpp"
#include "topwins/topwin_phases.hpp"

namespace kwiba::topwins {
namespace {

using assets::Ladder;
using ladders::LampGroup;

// 100 special games with no trailing 1: the award loop counts it down to 0.
constexpr int kHundredGames = 100000;
// The award loop's holding steps and its award step follow the entry; the exit comes after them.
constexpr int kAwardSteps = static_cast<int>(std::tuple_size_v<decltype(AwardCopy::holding)>) + 1;

struct CrownWin {
  std::string_view name;   // its entry is named in engine/entry_steps.hpp
  std::string_view award;  // the name its copy of the award loop carries
  Ladder side;             // whose 100-games lamp blinks
  // What the lamp shows from the second holding step of a pass and from the fourth: the left lamp is lit
  // for two ticks of a pass, the right one for three.
  bool litFromSecond, litFromFourth;
};

constexpr CrownWin kCrownWins[] = {
    {.name = "crown_win_left",
     .award = "special_games_award_crown_left",
     .side = Ladder::left,
     .litFromSecond = true,
     .litFromFourth = false},
    {.name = "crown_win_right",
     .award = "special_games_award_crown_right",
     .side = Ladder::right,
     .litFromSecond = false,
     .litFromFourth = true},
};

void install_crown_win(Program& p, const CrownWin& w) {
  const Phase win = p.phase(w.name);
  win.at(0, [](Automat& a) {
    a.risiko_vorgabe = kHundredGames;
    ladders::lamps_dark(a, LampGroup::ladder_lamps_dark);
  });
  const int lamp = assets::ladderLamps(w.side).hundred;
  AwardCopy award{.phase = w.award, .first = win.step(1), .holding = {}};
  award.holding[1] = [lamp, lit = w.litFromSecond](Automat& a) { a.scene.setLamp(lamp, lit); };
  award.holding[3] = [lamp, lit = w.litFromFourth](Automat& a) { a.scene.setLamp(lamp, lit); };
  install_special_games_award(p, award);
  win.at(1 + kAwardSteps, [](Automat& a) { a.jump(steps::crown_show); });
}

}  // namespace

void install_crown_wins(Program& p) {
  for (const CrownWin& w : kCrownWins) install_crown_win(p, w);
}

}  // namespace kwiba::topwins
