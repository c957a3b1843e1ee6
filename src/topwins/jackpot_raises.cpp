// The jackpot raises: a raise that round_top has found owed flashes the next level five times on its
// side's display, with a sound, raises the level by one and goes back to round_top, which draws the new
// level. The left and the right raise are one phase installed from each side's record.

#include <array>
#include <string>
#include <string_view>

#include "assets/placements.hpp"
#include "engine/entry_steps.hpp"
#include "topwins/topwin_phases.hpp"

namespace kwiba::topwins {
namespace {

struct RaiseSide {
  std::string_view phase;  // named in the entry table
  int State::*level;
  int State::*request;
  std::string_view display;  // the level display's picture set
};

constexpr std::array<RaiseSide, 2> kRaiseSides = {{
    {.phase = "jackpot_raise_left",
     .level = &State::jackpot_L,
     .request = &State::jackpot_L_up,
     .display = "jackpot_L"},
    {.phase = "jackpot_raise_right",
     .level = &State::jackpot_R,
     .request = &State::jackpot_R_up,
     .display = "jackpot_R"},
}};

constexpr int kTopLevel = 3;

// The show, from the entry on: by step, whether the display shows the next level or the current one.
constexpr std::array<bool, 10> kShowsNextLevel = {false, true, false, true, false, true, false, true, false, true};
constexpr int kRaiseOffset = static_cast<int>(kShowsNextLevel.size());
constexpr int kBackOffset = kRaiseOffset + 1;

void showLevel(Automat& a, const RaiseSide& side, int set, bool next) {
  // Only a level that a raise can lift has pictures to flash; a loaded level below 1 keeps picture 0.
  const int level = a.*side.level;
  if (level >= 1 && level < kTopLevel) a.scene.showSet(set, next ? level + 1 : level);
}

void raise(Automat& a, const RaiseSide& side) {
  int& level = a.*side.level;
  if (level >= kTopLevel) {
    // Step 32 lets no level of 3 or more in; kept as it stands rather than lowered to 3 or raised past it.
    a.warn(side.phase, "a raise with the level at " + std::to_string(level) + " leaves the level as it is");
    return;
  }
  ++level;
}

void install_jackpot_raise(Program& p, const RaiseSide& side) {
  const Phase phase = p.phase(side.phase);
  const int set = assets::setId(side.display);
  phase.at(0, [&side, set](Automat& a) {
    a.play(assets::Sound::jackpot_erhoehen);
    a.*side.request = 0;
    showLevel(a, side, set, kShowsNextLevel[0]);
  });
  for (std::size_t offset = 1; offset < kShowsNextLevel.size(); ++offset)
    phase.at(static_cast<int>(offset), [&side, set, next = kShowsNextLevel[offset]](Automat& a) { showLevel(a, side, set, next); });
  phase.at(kRaiseOffset, [&side](Automat& a) { raise(a, side); });
  phase.at(kBackOffset, [](Automat& a) { a.jump(steps::round_top); });
}

}  // namespace

void install_jackpot_raises(Program& p) {
  for (const RaiseSide& side : kRaiseSides) install_jackpot_raise(p, side);
}

}  // namespace kwiba::topwins
