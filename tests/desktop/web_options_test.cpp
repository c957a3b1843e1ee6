// The app's options of the web edition: a wrong edition, and a store the web edition never opens.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../command_output.hpp"
#include "../temp_folder.hpp"

namespace kwiba {
namespace {

namespace fs = std::filesystem;

using Outcome = testing::CommandOutput;

// Runs the app with SDL's dummy drivers and returns its exit status with stdout and stderr as one
// text. The arguments are pasted into the command line as they are, so spaces separate them.
Outcome runKwiba(const std::string& arguments) {
  const std::string command = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software " +
                              std::string(KWIBA_APP_PATH) + " " + arguments + " 2>&1";
  return testing::runCommand(command);
}

TEST(WebOptions, OptionsThatDoNotGoTogetherAreRefusedBeforeAnythingOpens) {
  const testing::TempFolder folder;
  // The test never makes the folder "new", so finding it afterwards would mean that the app had
  // begun to set up a store.
  const fs::path store = folder / "new" / "kwiba.store";
  const struct {
    std::string arguments, message;
  } cases[] = {
      {"--edition moon", "kwiba: --edition wants local or web, not moon\n"},
      {"--edition web --hostname 127.0.0.1:9 --store " + store.string(),
       "kwiba: the web edition keeps its state on its server; --store is for the local edition\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = runKwiba(c.arguments);
    EXPECT_EQ(r.status, 2) << c.arguments;
    // An exact match, so the refusal must be the only thing printed.
    EXPECT_EQ(r.out, c.message) << c.arguments;
  }
  // Looks for the parent folder and not just the store file, which also catches a folder made
  // before the refusal.
  EXPECT_FALSE(fs::exists(store.parent_path()));
}

}  // namespace
}  // namespace kwiba
