// `kwiba --script` with a script that cannot be read: the app names it with the reason and ends with 2.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../command_output.hpp"
#include "store_dir.hpp"

namespace kwiba {
namespace {

using ScriptFile = StoreDirTest;

// Runs the built app once for each unreadable script, with SDL's dummy drivers so that it needs no
// screen or sound card.
TEST_F(ScriptFile, AScriptThatCannotBeReadIsNamedWithTheReason) {
  struct Case {
    std::filesystem::path script;
    std::string reason;
  };
  // The folder itself is the second case because Linux lets a folder be opened for reading and
  // fails only at the read, so a check of the open alone would miss it.
  const Case cases[] = {
      {dir / "no-such-script.kwiba", "No such file or directory"},
      {dir, "Is a directory"},
  };
  for (const Case& c : cases) {
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software " +
                                std::string(KWIBA_APP_PATH) + " --window 64x90 --store " + path.string() +
                                " --script " + c.script.string() + " 2>&1";
    const testing::CommandOutput ran = testing::runCommand(command);
    const std::string& said = ran.out;
    EXPECT_EQ(ran.status, 2) << said;
    // Compares the whole output, stderr included through 2>&1, so an extra line of any kind fails
    // too.
    EXPECT_EQ(said, "kwiba: cannot read the script " + c.script.string() + ": " + c.reason + "\n");
  }
}

}  // namespace
}  // namespace kwiba
