// The app without a display, or with one that does not open: it says so in one line and ends before it
// touches the store, unless a video driver was chosen on purpose; it never runs on unseen.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "../command_output.hpp"
#include "../temp_folder.hpp"

namespace kwiba {
namespace {

namespace fs = std::filesystem;

using Outcome = testing::CommandOutput;

// environment: env's words, the -u ones first. An app that runs on instead of ending is stopped after a
// minute, status 124.
Outcome runKwiba(const std::string& environment, const std::string& arguments) {
  const std::string command = "env " + environment + " SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software timeout 60 " +
                              std::string(KWIBA_APP_PATH) + " " + arguments + " 2>&1";
  return testing::runCommand(command);
}

TEST(NoDisplay, TheAppSaysSoAndEndsUnlessADriverIsChosen) {
  const testing::TempFolder dir;
  const fs::path script = dir / "quit.kwiba";
  std::ofstream(script) << "get coins\nquit\n";
  const std::string play = "--window 64x90 --seed 1 --script " + script.string() + " --store ";
  const std::string none = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
  const std::string said = "kwiba: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)\n";
  // an X display that nobody serves, and a Wayland display whose socket is not there
  int free = 4000;
  auto taken = [](int n) {
    return fs::exists("/tmp/.X" + std::to_string(n) + "-lock") || fs::exists("/tmp/.X11-unix/X" + std::to_string(n));
  };
  while (taken(free)) ++free;
  std::string deadX = ":";  // in two steps: GCC 12 warns of a false overlap in ":" + text
  deadX += std::to_string(free);
  const std::string noX = "-u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=" + deadX;
  const std::string noWayland =
      "-u SDL_VIDEODRIVER -u DISPLAY XDG_RUNTIME_DIR=" + dir.path().string() + " WAYLAND_DISPLAY=none";

  struct Case {
    std::string environment;
    std::string arguments;  // a store folder of the case's own follows
    int status;
    std::string out;        // the whole output, or its beginning for --help and --version
    bool storeMade;
  };
  const Case cases[] = {
      {none, play, 1, said, false},
      {"-u SDL_VIDEODRIVER DISPLAY= WAYLAND_DISPLAY=", play, 1, said, false},
      {"-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy", play, 0, "coins=", true},
      {noX, play, 1, "kwiba: cannot open the display " + deadX + ": no X server there takes a connection\n", false},
      {noWayland, play, 1,
       "kwiba: cannot open the display none: no Wayland compositor there takes a connection"
       " (No such file or directory)\n",
       false},
      // a driver chosen on purpose is the user's: the display is not looked at
      {noX + " SDL_VIDEODRIVER=dummy", play, 0, "coins=", true},
      {none, "--version", 0, "kwiba ", false},
      {none, "--help", 0, "usage: kwiba ", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment + " " + c.arguments);
    const fs::path store = dir / std::to_string(++n) / "kwiba.store";
    const bool storeGiven = c.arguments.ends_with("--store ");
    const Outcome r = runKwiba(c.environment, c.arguments + (storeGiven ? store.string() : ""));
    EXPECT_EQ(r.status, c.status) << r.out;
    if (c.out.ends_with('\n')) {
      EXPECT_EQ(r.out, c.out);
    } else {
      EXPECT_TRUE(r.out.starts_with(c.out)) << r.out;
    }
    if (storeGiven) {
      EXPECT_EQ(fs::exists(store.parent_path()), c.storeMade);
    }
  }

  // a store that a machine played on is left free by a start on a display that does not open, so the
  // next start on it plays
  const std::string dummy = "SDL_VIDEODRIVER=dummy", store = (dir / "kept" / "kwiba.store").string();
  ASSERT_EQ(runKwiba(dummy, play + store).status, 0);
  EXPECT_EQ(runKwiba(noX, play + store).status, 1);
  const Outcome next = runKwiba(dummy, play + store);
  EXPECT_EQ(next.status, 0) << next.out;
  EXPECT_EQ(next.out, "coins=5711\n");
}

}  // namespace
}  // namespace kwiba
