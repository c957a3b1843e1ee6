// Step 35, the start of a game: all reels spin, the per-game state is reset, the ladder lamps show.

#include <cstdint>
#include <vector>

#include "assets/ladder_lamps.hpp"
#include "assets/placements.hpp"
#include "base_game/install_base_game.hpp"
#include "base_game/reels.hpp"
#include "engine/entry_steps.hpp"

namespace kwiba {
namespace {

struct SpinLamps {
  LampListId always;         // the three zero lamps dark, then the two 100-games lamps lit
  std::uint64_t alwaysLit;
  LampListId litWithout;     // lit only while no special games are held
  std::uint64_t allLit;
};

const SpinLamps& spinLamps() {
  static const SpinLamps lamps = [] {
    using assets::Ladder;
    std::vector<int> always, litWithout;
    for (Ladder l : assets::kLadders) always.push_back(assets::ladderLamps(l).zero);
    const std::size_t dark = always.size();
    for (Ladder l : assets::kSideLadders) {
      const auto& lamps = assets::ladderLamps(l);
      always.push_back(lamps.hundred);
      for (int rung : lamps.rungLamps()) litWithout.push_back(rung);
      litWithout.push_back(lamps.top);
      litWithout.push_back(lamps.thirty);
    }
    for (int rung : assets::ladderLamps(Ladder::middle).rungLamps()) litWithout.push_back(rung);
    auto ones = [](std::size_t n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; };
    return SpinLamps{internLampList(always), ones(always.size()) & ~ones(dark), internLampList(litWithout),
                     ones(litWithout.size())};
  }();
  return lamps;
}

void spin_start(Automat& a) {
  static const int logo = assets::setId("logo");
  a.button_start = 0;
  for (Reel reel : {Reel::left, Reel::right, Reel::middle}) reel_spin_show(a, reel);
  a.play(assets::Sound::walzen_start);

  a.button_start = 0;
  a.button_stop = 0;
  a.neustart_anzahl = 0;
  a.neustart = 0;
  a.blinken.clear();
  a.start_game = 1;
  a.risiko_manuell = 0;
  a.risiko_vorgabe = 0;
  a.risiko_vorgabe2 = 0;
  a.logo_lauflicht = 0;
  a.step_risiko_mitte = 0;
  if (a.specialGamesHeld()) a.sonderspiele_abzug = 1;  // counted off at the next round_top
  a.sonderspiele_blinken = 1;
  a.start_blinken_einmal = 0;
  a.win_4_euro = 0;
  if (a.ultra_sonderspiele == 1) a.start_blinken_einmal = 1;  // no START offer in ultra special games
  if (a.auszahlquote > 100) a.auszahlquote = 100;

  const SpinLamps& lamps = spinLamps();
  a.scene.setLamps(lamps.always, lamps.alwaysLit);
  // With special games held the special-game patterns own these lamps.
  if (!a.specialGamesHeld()) a.scene.setLamps(lamps.litWithout, lamps.allLit);

  a.scene.showSet(logo, 11);
}

}  // namespace

void install_spin_start(Program& p) { p.phase("spin_start").at(0, spin_start); }

}  // namespace kwiba
