// The star-ring chaser, while the star risk is armed: the ring fills from the bottom star up both sides
// to the top star and drains in the same order, with the middle background stepping along twice a pass;
// while special games are held the ring stays lit on the last background.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "assets/placements.hpp"
#include "engine/automat.hpp"
#include "face/install_face.hpp"

namespace kwiba {
namespace {

constexpr int kStars = 16;
constexpr int kBottomStar = 9;
constexpr int kLastScriptedStep = 35;
constexpr int kDrainFrom = 19;
constexpr int kLastBackground = 6;
constexpr std::uint16_t kWholeRing = 0xFFFF;

// Places between star i and the bottom star along the shorter way round.
constexpr int distanceFromBottom(int star) { return std::abs(star - kBottomStar); }

// The stars lit at a scripted step of the cycle, star i at bit i - 1.
constexpr std::uint16_t cycleStars(int step) {
  const bool fill = step < kDrainFrom;
  const int k = fill ? (step - 1) / 2 : (step - kDrainFrom) / 2;
  std::uint16_t lit = 0;
  for (int i = 1; i <= kStars; ++i)
    if (fill ? distanceFromBottom(i) <= k : distanceFromBottom(i) > k) lit = static_cast<std::uint16_t>(lit | (1u << (i - 1)));
  return lit;
}

// The background a scripted step shows in the cycle, -1 for the four steps that leave it.
constexpr int cycleBackground(int step) {
  const int j = step < kDrainFrom ? (step - 1) / 2 : (step - kDrainFrom) / 2;
  return j <= kLastBackground ? j : -1;
}

}  // namespace

void install_star_ring_chaser(Program& p) {
  std::array<int, kStars> stars{};
  for (int i = 1; i <= kStars; ++i)
    stars[static_cast<std::size_t>(i - 1)] = assets::lampId("kwiba_risiko_stern_" + std::to_string(i));
  const int backgrounds = assets::setId("mitte_bg");

  for (int step = 1; step <= kLastScriptedStep; step += 2) {
    const std::uint16_t cycle = cycleStars(step);
    const int background = cycleBackground(step);
    p.clip("kwiba_lauflicht_26", step, [stars, backgrounds, cycle, background](Automat& a, ClipId) {
      if (a.kwiba_risk_lauflicht != 1) return;
      const bool held = a.sonderspieleValue() != 0;
      const std::uint16_t lit = held ? kWholeRing : cycle;
      for (int i = 0; i < kStars; ++i) a.scene.setLamp(stars[static_cast<std::size_t>(i)], (lit >> i) & 1u);
      if (background >= 0) a.scene.showSet(backgrounds, held ? kLastBackground : background);
    }, &State::kwiba_risk_lauflicht);
  }
}

}  // namespace kwiba
