#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include "../temp_folder.hpp"
#include "web_fixture.hpp"

namespace kwiba {
namespace {

struct ServerRun {
  int status;
  std::string output;
};

ServerRun runServer(const std::string& arguments) {
  ServerRun run{-1, {}};
  FILE* pipe = ::popen((std::string(KWIBA_SERVER_PATH) + " " + arguments + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(ServerOptions, WrongOptionsAreExplainedWithTheUsage) {
  testing::TempFolder dir;
  const std::string db = (dir / "kwiba.db").string();
  const std::pair<std::string, std::string> cases[] = {
      {"--port 8080", "--db PATH is missing"},
      {"--db " + db, "--port N is missing"},
      {"--db " + db + " --port 0", "--port 0 is not a port"},
      {"--db " + db + " --port 65536", "--port 65536 is not a port"},
      {"--db " + db + " --port 80a", "--port 80a is not a port"},
      {"--db " + db + " --port", "--port needs a value"},
      {"--db " + db + " --port 8080 --verbose", "unknown option --verbose"},
  };
  for (const auto& [arguments, message] : cases) {
    ServerRun run = runServer(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_NE(run.output.find(message), std::string::npos) << arguments << "\n" << run.output;
    EXPECT_NE(run.output.find("usage: kwiba-server"), std::string::npos) << arguments;
  }
  EXPECT_FALSE(std::filesystem::exists(db));
}

TEST(ServerOptions, DamagedDatabaseStopsTheServerWithAMessage) {
  testing::TempFolder dir;
  std::ofstream(dir / "kwiba.db") << "not a database at all, and rather long for a header of one\n";
  ServerRun run = runServer("--db " + (dir / "kwiba.db").string() + " --port 1");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("left as it is"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace kwiba
