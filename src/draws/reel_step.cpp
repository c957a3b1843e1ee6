// The reel step of ultra special games: a "310" or "370" in the middle blinks as a hit, the middle reel
// nudges down, steps on by one symbol so that the symbol above comes into the win row, settles as after
// a stop, and the game is evaluated anew with the new middle symbol. The side reels stay as they stopped.

#include <array>
#include <string>
#include <string_view>

#include "base_game/reel_stops.hpp"
#include "base_game/reels.hpp"
#include "draws/draw_phases.hpp"
#include "engine/entry_steps.hpp"
#include "ladders/lamp_groups.hpp"

namespace kwiba::draws {
namespace {

constexpr int kStripLength = 24;
constexpr std::string_view kBlinkMiddle = "1";
constexpr int kBlinkEnd = 9;
constexpr std::array<double, 2> kNudgeOffsets = {+1, +2};
constexpr int kNudge = kBlinkEnd + 1;
constexpr int kStep = kNudge + static_cast<int>(kNudgeOffsets.size());
constexpr int kSettle = kStep + 1;
constexpr int kBackToEvaluation = kSettle + static_cast<int>(kSettleOffsets.size());

// A strip index taken round the strip: the symbol above index 0 is the one at 23.
int aroundTheStrip(int index) { return (index % kStripLength + kStripLength) % kStripLength; }

void stepTheMiddleReel(Automat& a, std::string_view phase) {
  a.play(assets::Sound::walzenstep);
  reel_symbols_remove(a, Reel::middle);
  // The entry admits only the stops 23 and 11; any position is taken round the strip, so that the new
  // rows never read past the reel's 24 symbols.
  if (a.pos_2 < 0 || a.pos_2 >= kStripLength)
    a.warn(phase, "pos_2 " + std::to_string(a.pos_2) + " lies off the middle strip; taken round it");
  reel_symbols_build(a, Reel::middle, aroundTheStrip(a.pos_2 - 1));
}

}  // namespace

void install_reel_step(Program& p) {
  const Phase step = p.phase("reel_step");
  step.at(0, [](Automat& a) {
    a.play(assets::Sound::treffer);
    a.blinken = std::string(kBlinkMiddle);
    a.step_risiko_mitte = 1;
    ladders::lamps_dark(a, ladders::LampGroup::ladder_lamps_dark);
  });
  // The blink stops a tick before the reel moves its lit copy, so the two never write it in one tick.
  step.at(kBlinkEnd, [](Automat& a) { a.blinken.clear(); });
  for (std::size_t i = 0; i < kNudgeOffsets.size(); ++i)
    step.at(kNudge + static_cast<int>(i), [dy = kNudgeOffsets[i]](Automat& a) { reel_symbols_offset(a, Reel::middle, dy); });
  step.at(kStep, [name = step.name()](Automat& a) { stepTheMiddleReel(a, name); });
  for (std::size_t i = 0; i < kSettleOffsets.size(); ++i)
    step.at(kSettle + static_cast<int>(i), [dy = kSettleOffsets[i]](Automat& a) { reel_symbols_offset(a, Reel::middle, dy); });
  step.at(kBackToEvaluation, [](Automat& a) {
    const auto row = static_cast<std::size_t>(aroundTheStrip(a.zufall_2b));
    a.w5 = a.walze_2[row];
    a.feld = a.feld_mitte[row];
    a.jump(steps::win_evaluation);
  });
}

}  // namespace kwiba::draws
