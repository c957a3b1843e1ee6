// kwiba-soak: a long run of headless autoplay that checks the machine as it goes and measures its payback.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/launch_options.hpp"
#include "console/soak.hpp"

namespace {

namespace launch = kwiba::launch;

// Shown in the usage text. The default named here repeats the number that main() sets, so the two
// must be changed together.
constexpr std::string_view kAbout =
    "Plays N games of autoplay (default 1000000) with the automatic risk at every level, the reels at random or, "
    "with --features, stopped so that the wins go into every feature; exits 1 when the machine stops, meets a "
    "value it cannot take, or breaks an invariant of its state.";

// The handlers write straight into the caller's `options` and `seed` while the command line is
// parsed, so both must outlive the table.
std::vector<launch::Option> optionTable(kwiba::SoakOptions& options, std::optional<std::uint64_t>& seed) {
  return {
      {"--games", "N", "the number of games",
       [&options](std::string_view n) -> launch::Taken {
         // 0 is refused here. A refusal ends the parse with status 2, so main() does not start a
         // run with the number.
         if (launch::parseWhole(n, options.games) && options.games > 0) return std::nullopt;
         return "--games wants a whole number above 0, not " + std::string(n);
       }},
      {"--payout", "0..100", "the machine's payout rate in percent (default 100)",
       [&options](std::string_view rate) -> launch::Taken {
         // Both ends are allowed: 0 and 100 pass, 101 is refused.
         if (launch::parseWhole(rate, options.auszahlquote) && options.auszahlquote >= 0 && options.auszahlquote <= 100)
           return std::nullopt;
         return "--payout wants a whole number from 0 to 100, not " + std::string(rate);
       }},
      {"--features", "", "the wins forced into every feature", launch::takeSwitch(options.forceFeatures)},
      launch::seedOption(seed, "(default 1)"),
  };
}

}  // namespace

int main(int argc, char** argv) {
  kwiba::SoakOptions options;
  // Set before the parse, because --games overwrites it; set afterwards, it would undo the user's
  // choice.
  options.games = 1000000;
  std::optional<std::uint64_t> seed;
  // The empty version switches --version off, so it is reported as an unknown option.
  const launch::CommandLine line("kwiba-soak", "", kAbout, optionTable(options, seed));
  if (const std::optional<int> status = line.parse(argc, argv)) return *status;
  // Without --seed the seed that SoakOptions starts with stays in force.
  options.seed = seed.value_or(options.seed);
  const kwiba::SoakReport r = kwiba::soak(options);
  std::printf("games=%ld ticks=%llu bookkeeping=%ld staked=%.0f paid=%.0f topped_up=%.0f payback=%.4f warnings=%d\n",
              r.games, static_cast<unsigned long long>(r.ticks), r.bookkeepingPasses, r.staked, r.paid, r.toppedUp,
              r.payback(), r.warnings);
  if (!r.failure.empty()) std::fprintf(stderr, "kwiba-soak: %s\n", r.failure.c_str());
  // Warnings alone also fail the run: with no failure text and 2 warnings the status is 1, nothing
  // goes to standard error, and the summary line shows the count.
  return r.failure.empty() && r.warnings == 0 ? 0 : 1;
}
