// Steps 23 and 24 of the web edition: the loading window stays 13 ticks after step 23 before it closes.

#include "editions/install_editions.hpp"

namespace kwiba {

void install_web_load_hold(Program& p) {
  Phase hold = p.phase("web_load_hold", 23);
  hold.at(0, [](Automat& a) {
    if (a.io <= 1) a.tmp -= 1;
  });
  hold.at(1, [back = hold.step(0)](Automat& a) {
    if (a.io <= 1 && a.tmp > 0) a.jump(back);
  });
}

}  // namespace kwiba
