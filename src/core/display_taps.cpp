#include "core/display_taps.hpp"

namespace kwiba {
namespace {

constexpr double kCoinTap = 100;  // cents moved by one credit tap

}  // namespace

const std::array<ClickTarget, 2> kDisplayTaps = {{
    {"credit", "display_coins2", "coins2", "tkv_coins2", tkv_coins2},
    {"store", "display_muenzspeicher2", "munz", "tkv_munz", tkv_munz},
}};

void tkv_coins2(Automat& a) {
  if (a.coinsValue() < kCoinTap) return;
  a.coins -= kCoinTap;
  a.muenzspeicher += kCoinTap;
  a.play(assets::Sound::snd_coins);
}

void tkv_munz(Automat& a) { a.auszahlen = 1; }

void install_display_taps(Program& p) {
  for (const ClickTarget& t : kDisplayTaps)
    p.clip(t.picture, 1, [handler = t.handler](Automat& a, ClipId self) {
      // Attached once; the passes after it would attach the same handler again.
      PicId child = a.scene.picture(a.scene.clips().clip(self).picture).firstChild;
      if (a.pointers.takesPointer(child)) return;
      PointerHandlers tap;
      tap.click = handler;
      a.pointers.setHandlers(child, tap);
    });
}

}  // namespace kwiba
