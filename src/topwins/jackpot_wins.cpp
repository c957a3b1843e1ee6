// The jackpot wins: the jackpot sound and every ladder lamp dark, three sweeps of a light running down
// the side's ladder while its display flashes the level, the level turned into ultra special games and
// set back to 1, the award loop, and on into the crown show. Nothing is drawn and no press is read. The
// left and the right win are one phase installed from each side's record.

#include <array>
#include <string_view>

#include "assets/placements.hpp"
#include "engine/entry_steps.hpp"
#include "ladders/lamp_groups.hpp"
#include "topwins/special_games_award.hpp"
#include "topwins/topwin_phases.hpp"

namespace kwiba::topwins {
namespace {

using assets::Ladder;

struct JackpotSide {
  std::string_view win;  // the entry and the end; named in the entry table
  std::string_view runLight, award, awardLoop;
  Ladder ladder;  // whose top lamp and rungs the light runs down
  int State::*level;
  std::string_view display;  // the level display's picture set
  // The left end step holds and play runs on into the crown show, the step after it; the right end
  // lies elsewhere and jumps there, so its crown show begins a tick sooner.
  bool endJumps;
};

constexpr std::array<JackpotSide, 2> kSides = {{
    {.win = "jackpot_win_left",
     .runLight = "jackpot_run_light_left",
     .award = "jackpot_award_left",
     .awardLoop = "special_games_award_jackpot_left",
     .ladder = Ladder::left,
     .level = &State::jackpot_L,
     .display = "jackpot_L",
     .endJumps = false},
    {.win = "jackpot_win_right",
     .runLight = "jackpot_run_light_right",
     .award = "jackpot_award_right",
     .awardLoop = "special_games_award_jackpot_right",
     .ladder = Ladder::right,
     .level = &State::jackpot_R,
     .display = "jackpot_R",
     .endJumps = true},
}};

// The run lamps by index: the top lamp, then the rungs from the highest down to rung 1.
constexpr std::size_t kRunLamps = 10;

enum class Display { kept, zero, level };
struct SweepStep {
  std::string_view lit;  // by run lamp, '1' lit and '0' dark; empty: the lamps are not written
  Display display;
};
constexpr std::array<SweepStep, 18> kSweep = {{
    {"1000000000", Display::kept},  {"1100000000", Display::kept},  {"0110000000", Display::kept},
    {"0011000000", Display::kept},  {"0001100000", Display::kept},  {"0000110000", Display::kept},
    {"0000011000", Display::kept},  {"0000001100", Display::kept},  {"0000000110", Display::kept},
    {"0000000011", Display::kept},  {"0000000001", Display::zero},  {"0000000000", Display::level},
    {"", Display::zero},            {"", Display::level},           {"", Display::zero},
    {"", Display::level},           {"", Display::zero},            {"", Display::level},
}};
constexpr int kSweeps = 3;

// The award codes of the levels 1, 2 and 3: 40, 50 and 100 ultra special games.
constexpr std::array<int, 3> kAwardByLevel = {40001, 50001, 100001};

constexpr int kRunLightOffset = 1;
constexpr int kAwardOffset = kRunLightOffset + kSweeps * static_cast<int>(kSweep.size());
constexpr int kAwardLoopOffset = kAwardOffset + 1;
constexpr int kAwardLoopSteps = 6;  // its five holding steps and the award step
constexpr int kEndOffset = kAwardLoopOffset + kAwardLoopSteps;
static_assert(steps::jackpot_win_left + kEndOffset + 1 == steps::crown_show, "the left end runs on into the crown show");

bool levelShown(int level) { return level >= 1 && level <= 3; }

std::array<int, kRunLamps> runLamps(Ladder ladder) {
  const assets::LadderLamps& lamps = assets::ladderLamps(ladder);
  std::array<int, kRunLamps> out{lamps.top};
  for (std::size_t i = 1; i < kRunLamps; ++i) out[i] = lamps.rungs[kRunLamps - 1 - i];
  return out;
}

void sweepStep(Automat& a, const JackpotSide& side, const std::array<int, kRunLamps>& lamps, int set, const SweepStep& s) {
  if (!s.lit.empty())
    for (std::size_t i = 0; i < kRunLamps; ++i) a.scene.setLamp(lamps[i], s.lit[i] == '1');
  // A level that only a load can bring leaves the display on the picture 0 that round_top drew for it.
  const int level = a.*side.level;
  if (s.display != Display::kept && levelShown(level)) a.scene.showSet(set, s.display == Display::zero ? 0 : level);
}

void jackpotAward(Automat& a, const JackpotSide& side) {
  int& level = a.*side.level;
  // Any other level awards nothing: the 2 of the four crowns stays and the loop counts no game.
  if (levelShown(level)) a.risiko_vorgabe = kAwardByLevel[static_cast<std::size_t>(level - 1)];
  level = 1;
}

void install_jackpot_win(Program& p, const JackpotSide& side) {
  const Phase win = p.phase(side.win);
  win.at(0, [](Automat& a) {
    a.play(assets::Sound::jackpot_win_101010);
    ladders::lamps_dark(a, ladders::LampGroup::ladder_lamps_dark);
  });

  const Phase runLight = p.phase(side.runLight, win.step(kRunLightOffset));
  const auto lamps = runLamps(side.ladder);
  const int set = assets::setId(side.display);
  for (int sweep = 0; sweep < kSweeps; ++sweep)
    for (std::size_t j = 0; j < kSweep.size(); ++j)
      runLight.at(sweep * static_cast<int>(kSweep.size()) + static_cast<int>(j),
                  [&side, lamps, set, &s = kSweep[j]](Automat& a) { sweepStep(a, side, lamps, set, s); });

  p.phase(side.award, win.step(kAwardOffset)).at(0, [&side](Automat& a) { jackpotAward(a, side); });
  install_special_games_award(p, AwardCopy{.phase = side.awardLoop, .first = win.step(kAwardLoopOffset), .holding = {}});
  if (side.endJumps) win.at(kEndOffset, [](Automat& a) { a.jump(steps::crown_show); });
}

}  // namespace

void install_jackpot_wins(Program& p) {
  for (const JackpotSide& side : kSides) install_jackpot_win(p, side);
}

}  // namespace kwiba::topwins
