// The bonus lamps blink while a side ladder's bonus is armed.

#include "engine/automat.hpp"
#include "face/install_face.hpp"
#include "face/lamp_set.hpp"

namespace kwiba {

void install_bonus_blink(Program& p) {
  const LampSet<2> both({"bonus_links", "bonus_rechts"});
  const int links = both[0], rechts = both[1];

  p.clip("bonus_blinken_22", 1, [links, rechts](Automat& a, ClipId) {
    if (a.bonus_links_aktiv == 1) a.scene.setLamp(links, true);
    if (a.bonus_rechts_aktiv == 1) a.scene.setLamp(rechts, true);
  });
  p.clip("bonus_blinken_22", 4, [both](Automat& a, ClipId) { both.write(a.scene, false); });
}

}  // namespace kwiba
