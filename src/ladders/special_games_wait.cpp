// The special-games wait: after a take of special games the machine plays its waiting tune while the
// special-game patterns flash, with Start as the only button; a Start press cuts the wait short. It
// always ends at round_top with both side ladders dark.

#include "core/entry_steps.hpp"
#include "ladders/ladder_phases.hpp"
#include "ladders/lamp_groups.hpp"

namespace kwiba::ladders {
namespace {

constexpr int kFirstPoll = 2;
constexpr int kTuneAgain = 89;  // the only step between the polls with an action of its own
// The two steps before the end hold, so the last poll comes three steps before it.
constexpr int kLastPoll = steps::special_games_wait_end - steps::special_games_wait - 3;

void waitEntry(Automat& a) {
  // A press made during the take is dropped.
  openStartWait(a, assets::Sound::warten_sonderspiele);
  a.sonderspiele_blinken = 1;
}

void waitEnd(Automat& a) {
  closeStartWait(a);
  // The lamps keep the patterns' last state until the next step darkens the side ladders.
  a.sonderspiele_blinken = 0;
}

}  // namespace

void install_special_games_wait(Program& p) {
  const Phase wait = p.phase("special_games_wait");
  wait.at(0, waitEntry);
  // A poll every other step: a Start press ends the wait within two ticks.
  for (int offset = kFirstPoll; offset <= kLastPoll; offset += 2)
    wait.at(offset, [](Automat& a) {
      if (a.abstoppen == 1) a.jump(steps::special_games_wait_end);
    });
  wait.at(kTuneAgain, [](Automat& a) { a.play(assets::Sound::warten_sonderspiele); });

  const Phase end = p.phase("special_games_wait_end");
  end.at(0, waitEnd);
  end.at(1, [](Automat& a) {
    lamps_dark(a, LampGroup::side_ladders_dark);
    a.jump(steps::round_top);
  });
}

}  // namespace kwiba::ladders
