// A short soak of the whole machine: autoplay at every level of the automatic risk, with random stops
// and with the wins forced into every feature, never stops, never meets a value it cannot take and
// keeps its state sound at every bookkeeping pass (tools/soak.sh runs the long one).

#include <gtest/gtest.h>

#include "console/soak.hpp"

namespace kwiba {
namespace {

TEST(Soak, AutoplayKeepsTheMachineSound) {
  struct Case {
    bool features;
    int auszahlquote;
    std::uint64_t seed;
  };
  for (const Case& c : {Case{false, 0, 1}, Case{false, 100, 2}, Case{true, 50, 3}, Case{true, 100, 4}}) {
    SoakOptions options;
    options.games = c.features ? 3000 : 6000;
    options.forceFeatures = c.features;
    options.auszahlquote = c.auszahlquote;
    options.seed = c.seed;
    const SoakReport r = soak(options);
    SCOPED_TRACE(testing::Message() << (c.features ? "features" : "random") << " at " << c.auszahlquote);
    EXPECT_EQ(r.failure, "");
    EXPECT_EQ(r.warnings, 0);
    EXPECT_EQ(r.games, options.games);
    EXPECT_GE(r.bookkeepingPasses, r.games);
    EXPECT_GT(r.staked, 0);
    EXPECT_GT(r.paid, 0);
  }
}

}  // namespace
}  // namespace kwiba
