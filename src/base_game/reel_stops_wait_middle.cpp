// Steps 85-90: the wait before the middle reel stops, cut short by Stop. Step 91 holds.

#include "base_game/install_base_game.hpp"
#include "engine/entry_steps.hpp"

namespace kwiba {

void install_reel_wait_middle(Program& p) {
  constexpr int kWaitSteps = 6;
  const Phase wait = p.phase("reel_wait_middle");
  for (int i = 0; i < kWaitSteps; ++i)
    wait.at(i, [](Automat& a) {
      if (a.stop_taste == 1) a.jump(steps::reel_stop_middle);
    });
}

}  // namespace kwiba
