// The special-game patterns: while the reels spin in a special game and during the special-games wait,
// both side ladders flash two alternating patterns of their special-game lamps, one pair for standard
// and one for ultra special games.

#include <array>
#include <cstdint>
#include <vector>

#include "assets/ladder_lamps.hpp"
#include "engine/automat.hpp"
#include "face/install_face.hpp"

namespace kwiba {
namespace {

using assets::Ladder;

constexpr int kSideLamps = 24;
constexpr int kAllLamps = 29;  // the side lamps, then the five middle rungs

// Whether a lamp is lit at clip step 1 and at clip step 6, standard then ultra.
struct Pattern {
  bool standard1, standard6, ultra1, ultra6;
};
constexpr Pattern kDark = {false, false, false, false};

// One side ladder, both sides alike: its nine rungs bottom up, then its top, 30-games and 100-games lamp.
constexpr std::array<Pattern, 9> kRungPatterns = {{
    kDark, kDark, kDark, kDark,
    {true, false, true, false},
    {false, true, true, false},
    {true, false, true, false},
    {false, true, true, false},
    {true, false, true, false},
}};
constexpr Pattern kTopPattern = {false, true, false, true};
constexpr Pattern kThirtyPattern = {true, false, false, true};
constexpr Pattern kHundredPattern = kDark;

// Each pattern is a list of its own, its lit lamps flipped, so that it is written as the mask 0.
struct Column {
  LampListId standard, ultra;
};

// The middle rungs are dark at clip step 1 and left alone at clip step 6.
Column column(int clipStep) {
  const std::size_t count = clipStep == 1 ? kAllLamps : kSideLamps;
  std::uint64_t standard = 0, ultra = 0;  // lit lamps of the list
  std::vector<int> lamps;
  auto add = [&](int lamp, const Pattern& p) {
    if (lamps.size() >= count) return;
    const std::uint64_t bit = std::uint64_t{1} << lamps.size();
    lamps.push_back(lamp);
    if (clipStep == 1 ? p.standard1 : p.standard6) standard |= bit;
    if (clipStep == 1 ? p.ultra1 : p.ultra6) ultra |= bit;
  };
  for (Ladder side : assets::kSideLadders) {
    const auto& l = assets::ladderLamps(side);
    for (int r = 1; r <= 9; ++r) add(l.rung(r), kRungPatterns[static_cast<std::size_t>(r - 1)]);
    add(l.top, kTopPattern);
    add(l.thirty, kThirtyPattern);
    add(l.hundred, kHundredPattern);
  }
  for (int lamp : assets::ladderLamps(Ladder::middle).rungLamps()) add(lamp, kDark);
  return {internLampList(lamps, standard), internLampList(lamps, ultra)};
}

}  // namespace

void install_special_game_patterns(Program& p) {
  for (int clipStep : {1, 6})
    p.clip("sonderspiele_leuchten_blinken_18", clipStep, [c = column(clipStep)](Automat& a, ClipId) {
      if (a.sonderspiele_blinken != 1 || !a.specialGamesHeld()) return;
      a.scene.setLamps(a.ultra_sonderspiele == 0 ? c.standard : c.ultra, 0);
    }, &State::sonderspiele_blinken);
}

}  // namespace kwiba
