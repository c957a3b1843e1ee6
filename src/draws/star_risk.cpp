// The star-ring risk: its arming show blinks the ring of stars over the last middle background and
// hands the arming "50g" to the middle ladder with the ring chaser on; its end show stops the chaser,
// restores the first background with the ring dark and hands the ending game to the middle lower draw.
// Neither enables a button nor polls a press. The chaser's guard keeps it and the shows apart: it is off
// while a show writes the ring and the background.

#include <array>
#include <string>
#include <string_view>

#include "assets/placements.hpp"
#include "draws/draw_phases.hpp"
#include "engine/entry_steps.hpp"
#include "ladders/lamp_groups.hpp"

namespace kwiba::draws {
namespace {

constexpr int kStars = 16;
constexpr int kFirstBackground = 0;  // the one shown while the star risk is off
constexpr int kLastBackground = 6;
constexpr int kMiddleFifty = 50;  // the "50g" in the middle, on the middle ladder's lowest rung
constexpr std::string_view kBlinkMiddleAndRight = "2";

// The arming show: the ring lit two ticks and dark two, fifteen times, and left lit.
constexpr int kRingBlinks = 15;
constexpr int kRingPeriod = 4;
constexpr int kArmEnd = 1 + kRingPeriod * (kRingBlinks - 1) + 2;
// The end show writes the face two ticks after the chaser is off, and leaves after thirteen.
constexpr int kEndFace = 2;
constexpr int kEndLeave = 13;

struct Face {
  std::array<int, kStars> stars;
  int backgrounds;
};

Face face() {
  Face f{};
  for (int i = 1; i <= kStars; ++i)
    f.stars[static_cast<std::size_t>(i - 1)] = assets::lampId("kwiba_risiko_stern_" + std::to_string(i));
  f.backgrounds = assets::setId("mitte_bg");
  return f;
}

void setRing(Automat& a, const Face& f, bool lit) {
  for (int star : f.stars) a.scene.setLamp(star, lit);
}

void install_arming(Program& p, const Face& f) {
  const Phase arm = p.phase("star_risk_arm");
  arm.at(0, [f](Automat& a) {
    a.play(assets::Sound::kwiba_risiko_50g);
    a.blinken = std::string(kBlinkMiddleAndRight);
    a.scene.showSet(f.backgrounds, kLastBackground);
    ladders::lamps_dark(a, ladders::LampGroup::ladder_lamps_dark);
  });
  for (int k = 0; k < kRingBlinks; ++k) {
    arm.at(1 + kRingPeriod * k, [f](Automat& a) { setRing(a, f, true); });
    if (k < kRingBlinks - 1) arm.at(3 + kRingPeriod * k, [f](Automat& a) { setRing(a, f, false); });
  }
  arm.at(kArmEnd, [](Automat& a) {
    a.kwiba_risk_lauflicht = 1;
    a.risiko_vorgabe = kMiddleFifty;
    a.jump(steps::ladder_middle_climb);
  });
}

void install_end(Program& p, const Face& f) {
  const Phase end = p.phase("star_risk_end");
  end.at(0, [](Automat& a) {
    a.play(assets::Sound::kwiba_risiko_aus);
    a.blinken = std::string(kBlinkMiddleAndRight);
    a.kwiba_risk = 0;
    a.kwiba_risk_lauflicht = 0;  // the ring and the background hold the chaser's last picture
  });
  end.at(kEndFace, [f](Automat& a) {
    a.scene.showSet(f.backgrounds, kFirstBackground);
    setRing(a, f, false);
  });
  // The lower draw draws its value anew; the 50 is what the evaluation hands it for a lone "50g".
  end.at(kEndLeave, [](Automat& a) {
    a.risiko_vorgabe = kMiddleFifty;
    a.jump(steps::draw_lower_middle);
  });
}

}  // namespace

void install_star_risk(Program& p) {
  const Face f = face();
  install_arming(p, f);
  install_end(p, f);
}

}  // namespace kwiba::draws
