// Steps 151-153: the whole coin store is paid out into the credit, 100 a tick.

#include "base_game/install_base_game.hpp"
#include "engine/entry_steps.hpp"

namespace kwiba {
namespace {

constexpr double kPayoutStep = 100;

void coin_store_payout(Automat& a) {
  // The last amount is the rest, which leaves the coin store at exactly 0; an empty store still rings.
  const double amount = a.muenzspeicherValue() >= kPayoutStep ? kPayoutStep : a.muenzspeicherValue();
  a.muenzspeicher -= amount;
  a.coins += amount;
  a.play(assets::Sound::snd_coins);
}

}  // namespace

void install_coin_store_payout(Program& p) {
  const Phase payout = p.phase("coin_store_payout");
  payout.at(0, coin_store_payout);
  payout.at(1, [](Automat& a) {
    if (a.muenzspeicherValue() > 0) a.jump(steps::coin_store_payout);
  });
  payout.at(2, [](Automat& a) { a.jump(steps::round_top); });
}

}  // namespace kwiba
