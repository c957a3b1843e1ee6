// The desktop app on its --store PATH, as kwiba-sim on it: a store that another kwiba has or that is no
// regular file ends the app with status 1 before a window opens; a missing folder is made; a folder
// that cannot be made warns once and play goes on without saving; SIGTERM and SIGINT end either
// program only once its last save is on disk.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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

// The program on a store, its script on a pipe that stays open, so that only a signal ends it.
struct Running {
  pid_t pid = -1;
  int script = -1;  // its standard input
  int out = -1;     // its standard output
};

Running start(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // made before the fork: the child only calls what is safe between a fork and an exec
  std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software"};
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("SDL_", 0) != 0) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  return {pid, in[1], out[0]};
}

// What the program prints up to and with the line that holds until.
std::string readUntil(int fd, const std::string& until) {
  std::string out;
  char c = 0;
  while (out.find(until) == std::string::npos && ::read(fd, &c, 1) == 1) out += c;
  return out;
}

TEST_F(AppStore, ASignalEndsEitherProgramOnlyOnceItsLastSaveIsWritten) {
  const std::string app = KWIBA_APP_PATH;
  const std::string sim = fs::path(app).parent_path() / "kwiba-sim";
  const std::string script = "until 33\nset coins 9711\ntick 8\nget coins\n";
  writeFile(dir / "script.kwiba", script);
  struct Case {
    const char* what;
    std::vector<std::string> argv;
    int signal;
    bool endsBySignal;  // the desktop app takes the signal as the window's close and exits 0
  };
  const Case cases[] = {
      {"kwiba-sim, SIGTERM", {sim, "--seed", "8", "--store", path.string()}, SIGTERM, true},
      {"kwiba-sim, SIGINT", {sim, "--seed", "8", "--store", path.string()}, SIGINT, true},
      {"kwiba, SIGTERM", {app, "--window", "320x450", "--seed", "8", "--store", path.string(), "--script", (dir / "script.kwiba").string()}, SIGTERM, false},
      {"kwiba, SIGINT", {app, "--window", "320x450", "--seed", "8", "--store", path.string(), "--script", (dir / "script.kwiba").string()}, SIGINT, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(path);
    const Running r = start(c.argv);
    ASSERT_GT(r.pid, 0);
    ASSERT_EQ(::write(r.script, script.data(), script.size()), static_cast<ssize_t>(script.size()));
    EXPECT_NE(readUntil(r.out, "coins=9711\n").find("coins=9711"), std::string::npos);
    ::kill(r.pid, c.signal);
    int status = 0;
    ASSERT_EQ(::waitpid(r.pid, &status, 0), r.pid);
    ::close(r.script);
    ::close(r.out);
    if (c.endsBySignal) {
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), c.signal);
    } else {
      ASSERT_TRUE(WIFEXITED(status)) << status;
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    EXPECT_NE(readFile(path).find("\ncoins 9711\n"), std::string::npos) << readFile(path);
  }
}

}  // namespace
}  // namespace kwiba
