/*
 * Plays autoplay games tick by tick until enough have begun or a failure is noted, and books each
 * tick's change in coins plus coin store as staked, paid or topped up. With forced features, the
 * mode at a game's start selects a table of stops, from which a target and then one of its stops
 * are picked and queued for the reels to draw. The state's invariants are checked on the ticks
 * that enter the bookkeeping step.
 */
#include "console/soak.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "console/machine.hpp"
#include "console/stop_targets.hpp"
#include "core/entry_steps.hpp"
#include "core/fields.hpp"
#include "core/panel.hpp"
#include "core/saved_fields.hpp"

namespace kwiba {
namespace {

// What decides where a game's win goes, besides the reels.
struct Mode {
  bool specialGames, ultra, starRisk;
  bool operator<(const Mode& o) const {
    return std::tie(specialGames, ultra, starRisk) < std::tie(o.specialGames, o.ultra, o.starRisk);
  }
};

Mode modeOf(const State& s) { return {s.specialGamesHeld(), s.ultra_sonderspiele == 1, s.kwiba_risk == 1}; }

// For a mode: the stops of every game, grouped by the step that the feature check or the evaluation
// jumps to (0: no win).
using StopsByTarget = std::map<int, std::vector<Stops>>;

// Tries every combination of stops, which is why stopsFor keeps the result for each mode.
StopsByTarget classify(const Mode& mode) {
  State s;
  s.sonderspiele = kMoneyBias + (mode.specialGames ? 5 : 0);
  s.ultra_sonderspiele = mode.ultra ? 1 : 0;
  s.kwiba_risk = mode.starRisk ? 1 : 0;
  StopsByTarget out;
  forEachStop(s, [&](const Stops& stops, int target) { out[target].push_back(stops); });
  return out;
}

// References into a std::map survive later insertions, so a returned table stays valid while other
// modes are added.
const StopsByTarget& stopsFor(const Mode& mode) {
  static std::map<Mode, StopsByTarget> cache;
  auto it = cache.find(mode);
  if (it == cache.end()) it = cache.emplace(mode, classify(mode)).first;
  return it->second;
}

// A generator apart from the machine's own random source: the same seed repeats the same choices,
// and picking takes no draw from the machine.
class Picker {
 public:
  explicit Picker(std::uint64_t seed) : state_(seed * 2 + 1) {}
  std::size_t below(std::size_t n) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    // The high bits are used because the low bits of such a generator repeat after short cycles; n
    // must not be 0.
    return static_cast<std::size_t>((state_ >> 33) % n);
  }

 private:
  std::uint64_t state_;
};

bool whole(double v) { return std::floor(v) == v; }

// The longest game of a million, with the wins forced into the features, takes about 1100 ticks.
constexpr std::uint64_t kHangTicks = 20000;

std::string infiniteField(const State& s) {
  for (const SavedField& f : savedFields())
    if (const auto* real = std::get_if<double State::*>(&f.field->member); real && !std::isfinite(s.**real))
      return std::string(f.name()) + " is not finite";
  return {};
}

// The first invariant the state breaks at the bookkeeping step, or nothing.
std::string brokenInvariant(const State& s) {
  for (auto [name, value] : {std::pair{"coins", s.coinsValue()}, std::pair{"muenzspeicher", s.muenzspeicherValue()},
                             std::pair{"sonderspiele", s.sonderspieleValue()}})
    if (!whole(value) || value < 0) return std::string(name) + " holds " + formatNumber(value);
  for (auto [name, value, top] : {std::tuple{"risiko_automatik_links", s.risiko_automatik_links, 5.0},
                                  std::tuple{"risiko_automatik_rechts", s.risiko_automatik_rechts, 5.0},
                                  std::tuple{"risiko_automatik_mitte", s.risiko_automatik_mitte, 1.0}})
    if (value < 0 || value > top) return std::string(name) + " holds " + formatNumber(value);
  for (auto [name, value] : {std::pair{"jackpot_L", s.jackpot_L}, std::pair{"jackpot_R", s.jackpot_R}})
    if (value < 1 || value > 3) return std::string(name) + " holds " + std::to_string(value);
  return infiniteField(s);
}

}  // namespace

SoakReport soak(const SoakOptions& options) {
  SoakReport report;
  std::optional<HeadlessMachine> own;
  HeadlessMachine& m = options.machine ? *options.machine : own.emplace(options.seed);
  const auto invariant = options.machine ? infiniteField : brokenInvariant;
  m.sounds.setRecording(false);
  Automat& a = m.automat();
  m.runUntil(steps::round_top);
  a.auszahlquote = options.auszahlquote;
  tkvClick_autostart(a);
  Picker picker(options.seed);
  Stops chosen{};
  // The ticks of the start-up are left out of the report.
  const std::uint64_t ticksBefore = a.ticks();
  std::uint64_t gameBegan = ticksBefore;

  while (report.games < options.games && report.failure.empty()) {
    const double coinsBefore = a.coinsValue();
    const double totalBefore = coinsBefore + a.muenzspeicherValue();
    // The left reel is drawn next (also for the re-spin); the stops are queued in the order they are drawn.
    if (a.currentStep() == steps::reel_stop_left - 1) {
      // A re-spin belongs to the game already counted, so it keeps that game's levels, chosen
      // stops and hang clock.
      if (a.neustart_anzahl == 0) {
        ++report.games;
        gameBegan = a.ticks();
        // Every level of the automatic risk, game after game.
        a.risiko_automatik_links = static_cast<double>(report.games % 6);
        // The three levels run through 72 combinations: game 45 gets left 45 % 6 = 3, right 7 % 6
        // = 1 and middle 1 % 2 = 1.
        a.risiko_automatik_rechts = static_cast<double>((report.games / 6) % 6);
        a.risiko_automatik_mitte = static_cast<double>((report.games / 36) % 2);
        if (options.forceFeatures) {
          const StopsByTarget& byTarget = stopsFor(modeOf(a));
          // The target is picked before the stops, so one that few stops reach comes up as often
          // as one that many reach.
          auto target = std::next(byTarget.begin(), static_cast<long>(picker.below(byTarget.size())));
          chosen = target->second[picker.below(target->second.size())];
        }
      }
      if (options.forceFeatures) {
        // Values an earlier spin left undrawn would otherwise come before the new ones.
        m.random.clearQueue();
        // Stop 6 becomes 0.25 and stop 23 about 0.958, so the values stay below 1.
        for (int p : {chosen.left, chosen.right, chosen.middle}) m.random.queue(p / 24.0);
      }
    }
    m.tick();
    if (!a.fault().empty()) report.failure = a.fault();
    if (a.ticks() - gameBegan > kHangTicks && report.failure.empty())
      report.failure = "no game began in " + std::to_string(kHangTicks) + " ticks, up to step " +
                       std::to_string(a.currentStep()) + (a.halted() ? " (halted)" : "");
    // Money that only moves between the store and the coins leaves the sum unchanged and counts as
    // neither stake nor win.
    const double delta = a.coinsValue() + a.muenzspeicherValue() - totalBefore;
    const auto& entered = a.enteredSteps();
    const bool bookkeeping = std::find(entered.begin(), entered.end(), steps::round_top_bookkeeping) != entered.end();
    // A top-up shows as a rise of the coins alone by at least 1000: from 20 to 1020 with the store
    // unchanged, toppedUp gains 1000 and paid gains 0.
    if (bookkeeping && a.coinsValue() - coinsBefore >= 1000) {
      report.toppedUp += 1000;
      report.paid += delta - 1000;
    } else if (delta > 0) {
      report.paid += delta;
    } else {
      report.staked -= delta;
    }
    if (bookkeeping) {
      ++report.bookkeepingPasses;
      if (std::string broken = invariant(a); !broken.empty() && report.failure.empty())
        report.failure = "at tick " + std::to_string(a.ticks()) + ": " + broken;
    }
  }
  report.ticks = a.ticks() - ticksBefore;
  report.warnings = a.warnings();
  return report;
}

}  // namespace kwiba
