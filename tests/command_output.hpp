#pragma once
// Runs a shell command for a test: what it printed on standard output (add 2>&1 for standard error too)
// and how it ended.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace kwiba::testing {

struct CommandOutput {
  int status = -1;  // the exit status; -1 when the command could not run or did not exit
  std::string out;
};

inline CommandOutput runCommand(const std::string& command) {
  CommandOutput r;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf;
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) r.out.append(buf.data(), n);
  const int status = ::pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace kwiba::testing
