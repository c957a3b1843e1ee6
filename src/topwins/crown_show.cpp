// The crown show that closes every top win: two complementary patterns over the ladder lamps but the
// zero lamps, 288 shows of two ticks each to `vollbild_krone_s`, with Start enabled to cut it short.
// Its end darkens the show's lamps, stops every sound and returns to round_top.

#include <string_view>
#include <vector>

#include "assets/placements.hpp"
#include "core/entry_steps.hpp"
#include "ladders/ladder_phases.hpp"
#include "ladders/lamp_groups.hpp"
#include "topwins/topwin_phases.hpp"

namespace kwiba::topwins {
namespace {

using ladders::LampGroup;

enum class Pattern { a, b };

struct ShowLamp {
  std::string_view lamp;
  Pattern litIn;  // lit in this pattern, dark in the other
};

// Up each ladder the lamps alternate from the lowest rung to the lamps above the top; rung n stands in
// the same pattern on both side ladders. The zero lamps are not in the show: it never writes them.
constexpr ShowLamp kShowLamps[] = {
    {"r_30", Pattern::a},     {"r_70", Pattern::b},    {"r_150", Pattern::a},   {"r_310", Pattern::b},
    {"r_2s", Pattern::a},     {"r_5s", Pattern::b},    {"r_10s", Pattern::a},   {"r_20s", Pattern::b},
    {"r_40s", Pattern::a},    {"r_40m", Pattern::b},   {"r_30m", Pattern::a},   {"r_100m_L", Pattern::a},
    {"r_40", Pattern::a},     {"r_90", Pattern::b},    {"r_180", Pattern::a},   {"r_370", Pattern::b},
    {"r_3s", Pattern::a},     {"r_6s", Pattern::b},    {"r_12s", Pattern::a},   {"r_25s", Pattern::b},
    {"r_50s", Pattern::a},    {"r_50m", Pattern::b},   {"r_30m_R", Pattern::a}, {"r_100_R", Pattern::a},
    {"r_50_m", Pattern::b},   {"r_100_m", Pattern::a}, {"r_200_m", Pattern::b}, {"r_400_m", Pattern::a},
    {"r_4s_m", Pattern::b},
};

// Pattern a first, then in turn; a pattern step is followed by a step that holds it for a second tick.
constexpr int kShows = 288;
constexpr int kTicksPerShow = 2;
constexpr int kFirstShow = 1;
// The end follows the hold of the last show.
constexpr int kEndOffset = kFirstShow + kTicksPerShow * kShows;

struct Lamp {
  int id;
  Pattern litIn;
};

using Lamps = std::vector<Lamp>;

// Resolved once, when the program is built.
const Lamps& showLamps() {
  static const Lamps lamps = [] {
    Lamps out;
    for (const ShowLamp& l : kShowLamps) out.push_back({assets::lampId(l.lamp), l.litIn});
    return out;
  }();
  return lamps;
}

// A pattern is always written whole.
void writePattern(Automat& a, const Lamps& lamps, Pattern pattern) {
  for (const Lamp& l : lamps) a.scene.setLamp(l.id, l.litIn == pattern);
}

void showStart(Automat& a) {
  // A press left from before the show does not end it.
  ladders::openStartWait(a, assets::Sound::vollbild_krone_s);
  // The special-game patterns may not write over the show or over Start either.
  a.sonderspiele_blinken = 0;
}

void showEnd(Automat& a) {
  ladders::closeStartWait(a);
  ladders::lamps_dark(a, LampGroup::ladder_lamps_dark_but_zero);
}

}  // namespace

void install_crown_show(Program& p) {
  const Phase crown = p.phase("crown_show");
  const Phase ending = p.phase("crown_show_end", crown.step(kEndOffset));
  const Lamps* lamps = &showLamps();
  crown.at(0, showStart);
  for (int k = 0; k < kShows; ++k) {
    const Pattern pattern = k % 2 == 0 ? Pattern::a : Pattern::b;
    // The last show runs out whatever is pressed.
    const bool startCuts = k < kShows - 1;
    crown.at(kFirstShow + kTicksPerShow * k, [lamps, pattern, startCuts, to = ending.entry()](Automat& a) {
      writePattern(a, *lamps, pattern);
      if (startCuts && a.abstoppen == 1) a.jump(to);
    });
  }
  ending.at(0, showEnd);
  ending.at(1, [](Automat& a) { a.jump(steps::round_top); });
}

}  // namespace kwiba::topwins
