// kwiba-soak: a long run of headless autoplay that checks the machine as it goes and measures its payback.

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/soak.hpp"

namespace {

constexpr const char* kUsage =
    "usage: kwiba-soak [--games N] [--payout 0..100] [--features] [--seed N]\n"
    "Plays N games of autoplay (default 1000000) with the automatic risk at every level, the reels at\n"
    "random or, with --features, stopped so that the wins go into every feature; exits 1 when the machine\n"
    "stops, meets a value it cannot take, or breaks an invariant of its state.\n";

template <typename T>
bool parse(const char* text, T& out) {
  auto [end, ec] = std::from_chars(text, text + std::strlen(text), out);
  return ec == std::errc() && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  kwiba::SoakOptions options;
  options.games = 1000000;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--features") {
      options.forceFeatures = true;
    } else if (arg == "--games" && hasValue && parse(argv[i + 1], options.games) && options.games > 0) {
      ++i;
    } else if (arg == "--payout" && hasValue && parse(argv[i + 1], options.auszahlquote) && options.auszahlquote >= 0 &&
               options.auszahlquote <= 100) {
      ++i;
    } else if (arg == "--seed" && hasValue && parse(argv[i + 1], options.seed)) {
      ++i;
    } else {
      std::fprintf(stderr, "kwiba-soak: %s%s is not understood\n%s", arg.c_str(), hasValue ? " (or its value)" : "", kUsage);
      return 2;
    }
  }
  const kwiba::SoakReport r = kwiba::soak(options);
  std::printf("games=%ld ticks=%llu bookkeeping=%ld staked=%.0f paid=%.0f topped_up=%.0f payback=%.4f warnings=%d\n",
              r.games, static_cast<unsigned long long>(r.ticks), r.bookkeepingPasses, r.staked, r.paid, r.toppedUp,
              r.payback(), r.warnings);
  if (!r.failure.empty()) std::fprintf(stderr, "kwiba-soak: %s\n", r.failure.c_str());
  return r.failure.empty() && r.warnings == 0 ? 0 : 1;
}
