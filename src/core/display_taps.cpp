#include "core/display_taps.hpp"

#include <string_view>

namespace kwiba {
namespace {

constexpr double kCoinTap = 100;  // cents moved by one credit tap

// Each target's one child (coins2, munz) takes the tap.
struct TapTarget {
  std::string_view clip;
  void (*handler)(Automat&);
};

constexpr TapTarget kTargets[] = {
    {"display_coins2", tkv_coins2},
    {"display_muenzspeicher2", tkv_munz},
};

}  // namespace

void tkv_coins2(Automat& a) {
  if (a.coinsValue() < kCoinTap) return;
  a.coins -= kCoinTap;
  a.muenzspeicher += kCoinTap;
  a.play(assets::Sound::snd_coins);
}

void tkv_munz(Automat& a) { a.auszahlen = 1; }

void install_display_taps(Program& p) {
  for (const TapTarget& t : kTargets)
    p.clip(t.clip, 1, [t](Automat& a, ClipId self) {
      // Attached once; the passes after it would attach the same handler again.
      PicId child = a.scene.picture(a.scene.clips().clip(self).picture).firstChild;
      if (a.pointers.takesPointer(child)) return;
      PointerHandlers tap;
      tap.click = t.handler;
      a.pointers.setHandlers(child, tap);
    });
}

}  // namespace kwiba
