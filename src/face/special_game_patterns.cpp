// The special-game patterns: while the reels spin in a special game and during the special-games wait,
// both side ladders flash two alternating patterns of their special-game lamps, one pair for standard
// and one for ultra special games.

#include <array>
#include <string_view>

#include "assets/placements.hpp"
#include "core/automat.hpp"
#include "face/install_face.hpp"

namespace kwiba {
namespace {

constexpr int kSideLamps = 24;
constexpr int kAllLamps = 29;  // the side lamps, then the five middle rungs

struct PatternLamp {
  std::string_view name;
  // lit at clip step 1 and at clip step 6, standard then ultra
  bool standard1, standard6, ultra1, ultra6;
};

constexpr std::array<PatternLamp, kAllLamps> kPatterns = {{
    // left ladder, bottom up
    {"r_30", false, false, false, false},
    {"r_70", false, false, false, false},
    {"r_150", false, false, false, false},
    {"r_310", false, false, false, false},
    {"r_2s", true, false, true, false},
    {"r_5s", false, true, true, false},
    {"r_10s", true, false, true, false},
    {"r_20s", false, true, true, false},
    {"r_40s", true, false, true, false},
    {"r_40m", false, true, false, true},
    {"r_30m", true, false, false, true},
    {"r_100m_L", false, false, false, false},
    // right ladder, the same rung for rung
    {"r_40", false, false, false, false},
    {"r_90", false, false, false, false},
    {"r_180", false, false, false, false},
    {"r_370", false, false, false, false},
    {"r_3s", true, false, true, false},
    {"r_6s", false, true, true, false},
    {"r_12s", true, false, true, false},
    {"r_25s", false, true, true, false},
    {"r_50s", true, false, true, false},
    {"r_50m", false, true, false, true},
    {"r_30m_R", true, false, false, true},
    {"r_100_R", false, false, false, false},
    // middle ladder: dark at clip step 1, left alone at clip step 6
    {"r_50_m", false, false, false, false},
    {"r_100_m", false, false, false, false},
    {"r_200_m", false, false, false, false},
    {"r_400_m", false, false, false, false},
    {"r_4s_m", false, false, false, false},
}};

struct Column {
  int count;
  std::array<int, kAllLamps> lamp;
  std::array<bool, kAllLamps> standard, ultra;
};

Column column(int clipStep) {
  Column c{clipStep == 1 ? kAllLamps : kSideLamps, {}, {}, {}};
  for (int i = 0; i < c.count; ++i) {
    const PatternLamp& l = kPatterns[static_cast<std::size_t>(i)];
    c.lamp[static_cast<std::size_t>(i)] = assets::lampId(l.name);
    c.standard[static_cast<std::size_t>(i)] = clipStep == 1 ? l.standard1 : l.standard6;
    c.ultra[static_cast<std::size_t>(i)] = clipStep == 1 ? l.ultra1 : l.ultra6;
  }
  return c;
}

}  // namespace

void install_special_game_patterns(Program& p) {
  for (int clipStep : {1, 6})
    p.clip("sonderspiele_leuchten_blinken_18", clipStep, [c = column(clipStep)](Automat& a, ClipId) {
      if (a.sonderspiele_blinken != 1 || !a.specialGamesHeld()) return;
      const auto& lit = a.ultra_sonderspiele == 0 ? c.standard : c.ultra;
      for (int i = 0; i < c.count; ++i)
        a.scene.setLamp(c.lamp[static_cast<std::size_t>(i)], lit[static_cast<std::size_t>(i)]);
    }, &State::sonderspiele_blinken);
}

}  // namespace kwiba
