// tools/setup.sh on a machine without the packages, run against stand-ins for the system's commands:
// as root it installs, as a user it goes through sudo, and without sudo it says what to run and stops.
// For playing it installs and builds only the app, and says no more than what it does, or the whole
// log of a step that failed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../command_output.hpp"
#include "../temp_folder.hpp"

namespace kwiba {
namespace {

namespace fs = std::filesystem;

void writeTool(const fs::path& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body << '\n';
  fs::permissions(path, fs::perms::owner_all);
}

struct SetupRun {
  int status;
  std::string said;    // what the script printed
  std::string logged;  // what the stand-ins were asked to do, in order
};

// Runs tools/setup.sh with OPTIONS where nothing is installed, as user UID (with or without sudo), with
// a stand-in cmake of the body CMAKE, the stand-ins in the fresh folder DIR and the build folder DIR/build.
SetupRun runSetup(const fs::path& dir, const std::string& options, int uid, bool sudo, const std::string& cmake) {
  const fs::path setup = fs::path(__FILE__).parent_path() / ".." / ".." / "tools" / "setup.sh";
  const fs::path log = dir / "log";
  const fs::path bin = dir / "bin";
  fs::create_directories(bin);
  for (const char* real : {"dirname", "grep", "mkdir", "mktemp", "cat", "rm"})
    fs::create_symlink(fs::path("/usr/bin") / real, bin / real);
  writeTool(bin / "dpkg-query", "exit 1");  // nothing is installed
  writeTool(bin / "id", "echo " + std::to_string(uid));
  writeTool(bin / "nproc", "echo 6");
  writeTool(bin / "apt-get", "echo \"apt-get $*\" >> " + log.string());
  writeTool(bin / "cmake", "echo \"cmake $*\" >> " + log.string() + "\n" + cmake);
  if (sudo) writeTool(bin / "sudo", "echo \"sudo $*\" >> " + log.string() + "\nexec \"$@\"");

  const std::string command = "PATH=" + bin.string() + " KWIBA_BUILD_DIR=" + (dir / "build").string() + " /bin/bash " +
                              setup.string() + " " + options + " 2>&1";
  const testing::CommandOutput r = testing::runCommand(command);
  std::ifstream logged(log);
  std::stringstream text;
  text << logged.rdbuf();
  return {r.status, r.out, text.str()};
}

// The text with every {build} in it the build folder.
std::string withBuild(std::string text, const fs::path& dir) {
  const std::string build = (dir / "build").string();
  for (std::size_t at = text.find("{build}"); at != std::string::npos; at = text.find("{build}", at + build.size()))
    text.replace(at, 7, build);
  return text;
}

const std::string kPlayPackages =
    "g++ cmake make pkg-config libsdl2-dev libsdl2-mixer-dev libcairo2-dev libpango1.0-dev fonts-dejavu-core "
    "libstk-dev stk libcurl4-openssl-dev";

TEST(SetupScript, InstallsAsRootOrThroughSudoAndOtherwiseSaysHow) {
  struct Case {
    const char* name;
    int uid;
    bool sudo;
    int status;
    std::string logged;  // the start of what the stand-ins were asked to do, in order
    std::vector<std::string> said;  // parts of what the script printed
  };
  const Case cases[] = {
      {"root", 0, false, 0,
       "apt-get update -q\napt-get install -y -q --no-install-recommends " + kPlayPackages +
           " libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev libmicrohttpd-dev libsqlite3-dev"
           " xvfb xdotool\n"
           "cmake -S . -B {build} -DCMAKE_BUILD_TYPE=Release -DKWIBA_TESTS=ON -DKWIBA_BENCH=ON -DKWIBA_SERVER=ON\n",
       {"Installing: g++"}},
      {"sudo", 1000, true, 0, "sudo apt-get update -q\napt-get update -q\nsudo apt-get install", {"Installing: g++"}},
      {"user", 1000, false, 1, "",
       {"needs root or sudo: g++ cmake make pkg-config ",
        "\nAs root, run:  apt-get update && apt-get install -y --no-install-recommends g++ cmake make pkg-config "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::TempFolder dir;
    const SetupRun r = runSetup(dir.path(), "", c.uid, c.sudo, "exit 0");
    EXPECT_EQ(r.status, c.status) << r.said;
    for (const std::string& part : c.said) EXPECT_NE(r.said.find(part), std::string::npos) << r.said;
    EXPECT_TRUE(r.logged.starts_with(withBuild(c.logged, dir.path()))) << r.logged;
    if (c.logged.empty()) {
      EXPECT_EQ(r.logged, "");
    }
  }
}

// What playing needs and nothing more, built quietly, with a line that says it builds only where the
// build has anything to do; a build that fails shows its whole log.
TEST(SetupScript, ForPlayingInstallsAndBuildsOnlyTheAppAndSaysOnlyWhatItDoes) {
  const std::string steps = "apt-get update -q\napt-get install -y -q --no-install-recommends " + kPlayPackages +
                            "\ncmake -S . -B {build} -DCMAKE_BUILD_TYPE=Release -DKWIBA_TESTS=OFF -DKWIBA_BENCH=OFF"
                            " -DKWIBA_SERVER=OFF\ncmake --build {build} -j6 --target kwiba\n";
  const std::string installing = "Installing: " + kPlayPackages + "\n";
  const std::string building = installing + "Building kwiba in {build}/ (the first time takes a minute or two) ...\n";
  struct Case {
    const char* name;
    std::string cmake;  // the stand-in's body
    int status;
    std::string said;
  };
  const Case cases[] = {
      {"built", "echo 'a hundred lines of build log'", 0, building},
      {"nothing to build",
       "case \"$1\" in --build) printf '[ 50%%] Built target kwiba_core\\n[100%%] Built target kwiba\\n';; esac", 0,
       installing},
      {"failed", "case \"$1\" in --build) printf 'one\\ntwo\\nthe error\\n'; exit 2;; esac", 2,
       building + "one\ntwo\nthe error\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::TempFolder dir;
    const SetupRun r = runSetup(dir.path(), "--play", 0, false, c.cmake);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.said, withBuild(c.said, dir.path()));
    EXPECT_EQ(r.logged, withBuild(steps, dir.path()));
  }
}

}  // namespace
}  // namespace kwiba
