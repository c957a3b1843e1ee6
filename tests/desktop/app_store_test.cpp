// The desktop app on its --store PATH, as kwiba-sim on it: a store that another kwiba has or that is no
// regular file ends the app with status 1 before a window opens; a missing folder is made; a folder
// that cannot be made warns once and play goes on without saving.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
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

namespace fs = std::filesystem;

struct AppRun {
  int status;
  std::string out;
};

class AppStore : public StoreDirTest {
 protected:
  AppRun runApp(const fs::path& store) {
    writeFile(dir / "script.kwiba", "until 33\nget coins\nquit\n");
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software " +
                                std::string(KWIBA_APP_PATH) + " --window 320x450 --seed 8 --script '" +
                                (dir / "script.kwiba").string() + "' --store '" + store.string() + "' 2>&1";
    AppRun r{-1, {}};
    const testing::CommandOutput ran = testing::runCommand(command);
    r.status = ran.status;
    r.out = ran.out;
    return r;
  }
};

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(AppStore, AStoreThatCannotBePlayedOnEndsTheAppWithStatusOne) {
  ASSERT_EQ(runApp(path).status, 0);
  const std::string saved = readFile(path);
  const int lock = ::open((path.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  const std::string pid = std::to_string(::getpid());
  ASSERT_EQ(::write(lock, pid.data(), pid.size()), static_cast<ssize_t>(pid.size()));
  AppRun r = runApp(path);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "kwiba: the store " + path.string() + " is in use by another kwiba (pid " + pid + ")\n");
  EXPECT_EQ(readFile(path), saved);
  ::close(lock);

  fs::create_directory(dir / "folder.store");
  r = runApp(dir / "folder.store");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "kwiba: " + (dir / "folder.store").string() + " is a directory, not a store file\n");
  EXPECT_TRUE(fs::is_empty(dir / "folder.store"));
}

TEST_F(AppStore, AMissingFolderIsMadeAndOneThatCannotBeMadeWarnsOnce) {
  const fs::path made = dir / "new" / "kwiba" / "kwiba.store";
  AppRun r = runApp(made);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(readFile(made).find("\ncoins 5711\n"), std::string::npos);

  writeFile(dir / "a-file", "x");
  r = runApp(dir / "a-file" / "kwiba.store");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(count(r.out, "cannot save"), 1u) << r.out;
  EXPECT_NE(r.out.find("coins=5711"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace kwiba
