// Steps 130-150: the coin store is refilled from the credit, 20 a step for twenty steps.

#include "base_game/install_base_game.hpp"
#include "engine/entry_steps.hpp"

namespace kwiba {
namespace {

constexpr double kRefillStep = 20;
constexpr int kRefillSteps = 20;

void coin_store_refill(Automat& a) {
  if (a.coinsValue() < kRefillStep) return;
  a.coins -= kRefillStep;
  a.muenzspeicher += kRefillStep;
  a.play(assets::Sound::snd_coins);
}

}  // namespace

void install_coin_store_refill(Program& p) {
  const Phase refill = p.phase("coin_store_refill");
  for (int i = 0; i < kRefillSteps; ++i) refill.at(i, coin_store_refill);
  // The gate tests the coin store again.
  refill.at(kRefillSteps, [](Automat& a) { a.jump(steps::round_top); });
}

}  // namespace kwiba
