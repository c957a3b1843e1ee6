// The red dots beside the special-games display: one blinks for standard, the other for ultra special
// games, while special games are held.

#include "engine/automat.hpp"
#include "face/install_face.hpp"
#include "face/lamp_set.hpp"

namespace kwiba {

void install_special_game_dots(Program& p) {
  const LampSet<2> both({"punkt_red_s", "punkt_red_u"});
  const int standard = both[0], ultra = both[1];

  p.clip("sonderspiele_SU_blinken_20", 2, [standard, ultra](Automat& a, ClipId) {
    if (a.specialGamesHeld()) a.scene.setLamp(a.ultra_sonderspiele == 1 ? ultra : standard, true);
  });
  p.clip("sonderspiele_SU_blinken_20", 4, [both](Automat& a, ClipId) { both.write(a.scene, false); });
}

}  // namespace kwiba
