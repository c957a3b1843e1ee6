#pragma once
// A long run of autoplay that checks the machine as it goes: it never stops or hangs, no phase meets a
// value it cannot take, and at every pass of the bookkeeping step the state holds whole, non-negative
// money and special games, levels in their ranges and finite kept fields. It measures the payback on
// the way.

#include <cstdint>
#include <string>

namespace kwiba {

class HeadlessMachine;

struct SoakOptions {
  long games = 1000;
  int auszahlquote = 100;
  // Each game's stops are chosen so that its win goes to a phase picked at random among all that the
  // machine's mode can reach; otherwise the reels stop at random.
  bool forceFeatures = false;
  std::uint64_t seed = 1;
  // The machine to play on, with the state that it loaded; none: a machine of the soak's own, from its
  // defaults. A loaded state may lie outside the ranges that play itself keeps (a level of 7, a negative
  // credit), so on it only the stops, the hangs, the value warnings and the finite fields are checked.
  HeadlessMachine* machine = nullptr;
};

struct SoakReport {
  long games = 0;
  std::uint64_t ticks = 0;
  double staked = 0;    // cents taken as stakes
  double paid = 0;      // cents won into the coin store
  double toppedUp = 0;  // cents of the free top-ups
  long bookkeepingPasses = 0;
  int warnings = 0;     // values that reached a phase that cannot take them, the machine's own load's among them
  std::string failure;  // the runner's stop, or the first broken invariant; empty when none
  double payback() const { return staked > 0 ? paid / staked : 0; }
};

SoakReport soak(const SoakOptions& options);

}  // namespace kwiba
