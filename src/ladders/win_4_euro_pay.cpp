// The 4.00 win of a special game: a tune, the middle ladder's 4.00 lamp blinking, and 4.00 into the coin
// store in two payments of 2.00. It tests nothing and takes no input; whoever jumps here has decided
// that the win is due.

#include "engine/entry_steps.hpp"
#include "ladders/ladder_phases.hpp"
#include "ladders/lamp_groups.hpp"

namespace kwiba::ladders {
namespace {

constexpr int kWin = 400;
constexpr int kPayment = 200;
constexpr int kLastBlink = 35;  // lit on the odd offsets up to here, dark on the even ones between
constexpr int kFirstPayment = 36;
constexpr int kToRoundTop = 42;
static_assert(2 * kPayment == kWin);

}  // namespace

void install_win_4_euro_pay(Program& p) {
  const Phase pay = p.phase("win_4_euro_pay");
  const int lamp = riskLadder(Ladder::middle).lampOf(kWin);
  pay.at(0, [](Automat& a) {
    // The tune plays over whatever sounds: nothing is stopped.
    a.play(assets::Sound::sonderspiele_win_4euro);
    lamps_dark(a, LampGroup::ladder_lamps_dark);
  });
  for (int offset = 1; offset <= kLastBlink; ++offset)
    pay.at(offset, [lamp, lit = offset % 2 == 1](Automat& a) { a.scene.setLamp(lamp, lit); });
  for (int offset : {kFirstPayment, kFirstPayment + 1})
    pay.at(offset, [](Automat& a) {
      a.play(assets::Sound::snd_coins);
      a.muenzspeicher += kPayment;
    });
  pay.at(kToRoundTop, [](Automat& a) { a.jump(steps::round_top); });
}

}  // namespace kwiba::ladders
