// The drivers' command lines, parsed from one table of options: a line they refuse, told alike.

#include <gtest/gtest.h>

#include <string>

#include "../command_output.hpp"

namespace kwiba {
namespace {

// Each driver runs as a program through the shell, and its exit status and merged output are
// compared. The driver's name is spliced into one set of expected texts, so a wording changed in
// one driver alone fails here. The test that follows runs kwiba-soak alone, for the ranges of its
// own options.
TEST(FrontDoor, TheDriversRefuseABadLineAlike) {
  const struct {
    std::string program, path;
  } drivers[] = {{"kwiba-sim", KWIBA_SIM_PATH}, {"kwiba-soak", KWIBA_SOAK_PATH}};
  for (const auto& d : drivers) {
    const std::string usage = "usage: " + d.program + " [";
    const struct {
      std::string arguments;
      int status;
      std::string said;  // the whole of what it said, or its beginning where the usage follows
    } cases[] = {
        {"--help", 0, usage},
        {"--seed", 2, d.program + ": --seed wants a value\n" + usage},
        {"--seed 12a", 2, d.program + ": --seed wants a whole number, not 12a\n"},
        {"--seed -1", 2, d.program + ": --seed wants a whole number, not -1\n"},
        {"--seed 7 --lever", 2, d.program + ": unknown option --lever\n" + usage},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(d.program + " " + c.arguments);
      // Standard input is empty, so a driver that took the line and went on to read a script would
      // reach the end at once instead of waiting.
      const testing::CommandOutput r = testing::runCommand(d.path + " " + c.arguments + " 2>&1 < /dev/null");
      EXPECT_EQ(r.status, c.status);
      // The last character picks the comparison: the text for "--seed 12a" ends in a newline and
      // must be all that was said, so no usage may follow; the one for a bare --seed ends in "["
      // and is only the beginning.
      if (c.said.ends_with('\n')) {
        EXPECT_EQ(r.out, c.said);
      } else {
        EXPECT_TRUE(r.out.starts_with(c.said)) << r.out;
      }
    }
  }
}

TEST(FrontDoor, TheSoaksOwnOptionsSayWhatTheyWant) {
  const struct {
    std::string arguments, said;
  } cases[] = {
      {"--games 0", "kwiba-soak: --games wants a whole number above 0, not 0\n"},
      {"--games many", "kwiba-soak: --games wants a whole number above 0, not many\n"},
      {"--payout 101", "kwiba-soak: --payout wants a whole number from 0 to 100, not 101\n"},
      {"--payout -1", "kwiba-soak: --payout wants a whole number from 0 to 100, not -1\n"},
      {"--features 3", "kwiba-soak: unknown argument 3\nusage: kwiba-soak ["},
  };
  for (const auto& c : cases) {
    const testing::CommandOutput r = testing::runCommand(std::string(KWIBA_SOAK_PATH) + " " + c.arguments + " 2>&1");
    EXPECT_EQ(r.status, 2) << c.arguments;
    EXPECT_TRUE(r.out.starts_with(c.said)) << c.arguments << ": " << r.out;
  }
  // the bounds themselves are taken
  EXPECT_EQ(testing::runCommand(std::string(KWIBA_SOAK_PATH) + " --games 1 --payout 0 --seed 3 2>&1").status, 0);
  EXPECT_EQ(testing::runCommand(std::string(KWIBA_SOAK_PATH) + " --games 1 --payout 100 2>&1").status, 0);
}

}  // namespace
}  // namespace kwiba
