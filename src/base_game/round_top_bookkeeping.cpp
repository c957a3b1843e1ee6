// Step 33, the bookkeeping of the round: star-ring guard, the requested reset, the end of ultra mode,
// the payout request, the free top-up, and the save of the state at every pass.

#include "base_game/game_money.hpp"
#include "base_game/install_base_game.hpp"
#include "base_game/settings_reset.hpp"
#include "editions/local_store.hpp"
#include "editions/web_edition.hpp"
#include "engine/entry_steps.hpp"

namespace kwiba {
namespace {

void round_top_bookkeeping(Automat& a) {
  a.kwiba_risk_lauflicht = a.kwiba_risk == 1 ? 1 : 0;
  if (a.restart == 1) settings_reset(a);
  if (!a.specialGamesHeld()) a.ultra_sonderspiele = 0;
  if (a.muenzspeicherValue() > kAutomaticPayoutAbove) a.auszahlen = 1;
  // Play never stops for want of money: with neither credit nor coin store able to pay a game, the
  // credit is topped up and the gate refills the coin store from it.
  if (a.coinsValue() < kGameStake && a.muenzspeicherValue() < kGameStake) {
    a.coins += kFreeTopUp;
    a.play(assets::Sound::spielpause_warnung);
  }
  if (a.auszahlen == 1) {
    a.auszahlen = 0;
    a.jump(steps::coin_store_payout);
  }
  // Also after the payout request: the state before the payout is saved now, the paid-out one next pass.
  if (a.io > 1)
    save_local_store(a);
  else
    take_save_state(a);
}

}  // namespace

void install_round_top_bookkeeping(Program& p) {
  p.phase("round_top_bookkeeping").at(0, round_top_bookkeeping);
}

}  // namespace kwiba
