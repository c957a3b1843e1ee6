// tools/setup.sh on a machine without the packages, run against stand-ins for the system's commands:
// as root it installs, as a user it goes through sudo, and without sudo it says what to run and stops.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../temp_folder.hpp"

namespace kwiba {
namespace {

namespace fs = std::filesystem;

void writeTool(const fs::path& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body << '\n';
  fs::permissions(path, fs::perms::owner_all);
}

TEST(SetupScript, InstallsAsRootOrThroughSudoAndOtherwiseSaysHow) {
  const fs::path setup = fs::path(__FILE__).parent_path() / ".." / ".." / "tools" / "setup.sh";
  struct Case {
    const char* name;
    int uid;
    bool sudo;
    int status;
    const char* logged;  // the start of what the stand-ins were asked to do, in order
    std::vector<std::string> said;  // parts of what the script printed
  };
  const Case cases[] = {
      {"root", 0, false, 0, "apt-get update -q\napt-get install -y -q --no-install-recommends g++ cmake",
       {"Installing: g++"}},
      {"sudo", 1000, true, 0, "sudo apt-get update -q\napt-get update -q\nsudo apt-get install", {"Installing: g++"}},
      {"user", 1000, false, 1, "",
       {"needs root or sudo: g++ cmake make pkg-config ",
        "\nAs root, run:  apt-get update && apt-get install -y --no-install-recommends g++ cmake make pkg-config "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::TempFolder dir;
    const fs::path log = dir / "log";
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    for (const char* real : {"dirname", "grep", "nproc"}) fs::create_symlink(fs::path("/usr/bin") / real, bin / real);
    writeTool(bin / "dpkg-query", "exit 1");  // nothing is installed
    writeTool(bin / "id", "echo " + std::to_string(c.uid));
    writeTool(bin / "apt-get", "echo \"apt-get $*\" >> " + log.string());
    writeTool(bin / "cmake", "exit 0");
    if (c.sudo) writeTool(bin / "sudo", "echo \"sudo $*\" >> " + log.string() + "\nexec \"$@\"");

    const std::string command = "PATH=" + bin.string() + " /bin/bash " + setup.string() + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) said.append(buf.data(), n);
    const int status = ::pclose(pipe);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.status) << said;
    for (const std::string& part : c.said) EXPECT_NE(said.find(part), std::string::npos) << said;
    std::ifstream logged(log);
    std::stringstream text;
    text << logged.rdbuf();
    EXPECT_TRUE(text.str().starts_with(c.logged)) << text.str();
    if (!*c.logged) {
      EXPECT_EQ(text.str(), "");
    }
  }
}

}  // namespace
}  // namespace kwiba
