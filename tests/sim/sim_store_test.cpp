// kwiba-sim --store PATH on the file system: a store that another kwiba has or that is no regular file
// ends the run with status 1 before anything is touched; a missing folder is made; a folder that cannot
// be made warns once and the script plays on without saving.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "../command_output.hpp"
#include "../temp_folder.hpp"

namespace kwiba {
namespace {

namespace fs = std::filesystem;

std::string run(const std::string& command) { return testing::runCommand(command).out; }

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class SimStore : public ::testing::Test {
 protected:
  std::string sim(const fs::path& store) const {
    return "printf 'until 33\\nget coins\\n' | " + std::string(KWIBA_SIM_PATH) + " --store '" + store.string() +
           "' 2>&1; echo rc=$?";
  }
  testing::TempFolder folder;
  fs::path dir = folder.path();
};

TEST_F(SimStore, AStoreThatCannotBePlayedOnEndsTheRunWithStatusOne) {
  const fs::path path = dir / "kwiba.store";
  ASSERT_EQ(run(sim(path)), "coins=5711\nrc=0\n");
  const std::string saved = read(path);
  // another kwiba has the store: its lock, with its pid
  const int lock = ::open((path.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  const std::string pid = std::to_string(::getpid());
  ASSERT_EQ(::write(lock, pid.data(), pid.size()), static_cast<ssize_t>(pid.size()));
  EXPECT_EQ(run(sim(path)), "kwiba-sim: the store " + path.string() + " is in use by another kwiba (pid " + pid + ")\nrc=1\n");
  EXPECT_EQ(read(path), saved);
  ::close(lock);
  EXPECT_EQ(run(sim(path)), "coins=5711\nrc=0\n");

  fs::remove_all(dir / "folder.store");
  fs::create_directory(dir / "folder.store");
  EXPECT_EQ(run(sim(dir / "folder.store")),
            "kwiba-sim: " + (dir / "folder.store").string() + " is a directory, not a store file\nrc=1\n");
  EXPECT_TRUE(fs::is_empty(dir / "folder.store"));
}

TEST_F(SimStore, AMissingFolderIsMadeAndOneThatCannotBeMadeWarnsOnce) {
  const fs::path made = dir / "new" / "kwiba" / "kwiba.store";
  EXPECT_EQ(run(sim(made)), "coins=5711\nrc=0\n");
  EXPECT_NE(read(made).find("\ncoins 5711\n"), std::string::npos);

  std::ofstream(dir / "a-file") << "x";
  const fs::path unmakeable = dir / "a-file" / "kwiba.store";
  const std::string out = run(sim(unmakeable));
  EXPECT_EQ(out.substr(0, out.find(':')), "kwiba-sim");
  EXPECT_NE(out.find("cannot save the machine's state in " + unmakeable.string()), std::string::npos) << out;
  EXPECT_EQ(out.substr(out.find('\n') + 1), "coins=5711\nrc=0\n");  // one warning, and the script plays on
}

}  // namespace
}  // namespace kwiba
