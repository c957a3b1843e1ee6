// The START lamps beside the side ladders' START rungs: while the offer is open they blink on the START
// rung, and the Start button is enabled there and disabled on the rungs next to it.

#include "engine/automat.hpp"
#include "face/install_face.hpp"
#include "face/lamp_set.hpp"

namespace kwiba {

void install_start_lamps(Program& p) {
  const LampSet<2> both({"START_links", "START_rechts"});
  const int links = both[0], rechts = both[1];

  p.clip("START_blinken", 1, [both](Automat& a, ClipId) { both.write(a.scene, false); });
  p.clip("START_blinken", 4, [links, rechts](Automat& a, ClipId) {
    if (a.start_blinken != 1 || a.start_blinken_einmal != 0) return;
    switch (a.risiko_vorgabe) {
      case 10000:
        a.scene.setLamp(links, true);
        a.button_start = 1;
        break;
      case 12000:
        a.scene.setLamp(rechts, true);
        a.button_start = 1;
        break;
      case 5000:
      case 20000:
      case 6000:
      case 25000:
        a.button_start = 0;
        break;
      default:
        break;
    }
  }, &State::start_blinken);
}

}  // namespace kwiba
