// kwiba-sim: runs the machine headless from a script (a file, or standard input).

#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "console/headless_script_host.hpp"
#include "console/script_file.hpp"
#include "platform/store/file_store.hpp"

namespace {

constexpr const char* kUsage =
    "usage: kwiba-sim [--seed N] [--store PATH] [--edition local|web] [--kundenid ID] [--hostname HOST[:PORT]] "
    "[SCRIPT]\n"
    "Runs the machine headless from SCRIPT, or from standard input without one.\n"
    "  --seed N        the random source's seed (default 1)\n"
    "  --store PATH    keeps the machine's state in PATH (default: in memory, from the defaults)\n"
    "  --help, --version\n";

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 1;
  kwiba::LaunchParameters launch;
  std::string scriptPath;
  std::string storePath;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::cerr << "kwiba-sim: " << name << " wants a value\n" << kUsage;
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage << '\n' << kwiba::scriptCommandsHelp();
      return 0;
    } else if (arg == "--version") {
      std::cout << "kwiba-sim " << KWIBA_VERSION << '\n';
      return 0;
    } else if (arg == "--seed") {
      const char* v = value("--seed");
      auto [end, ec] = std::from_chars(v, v + std::strlen(v), seed);
      if (ec != std::errc() || *end != '\0') {
        std::cerr << "kwiba-sim: --seed wants a whole number, not " << v << '\n';
        return 2;
      }
    } else if (arg == "--store") {
      storePath = value("--store");
    } else if (arg == "--edition") {
      std::string e = value("--edition");
      if (e == "web") {
        std::cerr << "kwiba-sim: the web edition is not part of this build\n";
        return 2;
      }
      if (e != "local") {
        std::cerr << "kwiba-sim: --edition wants local or web, not " << e << '\n';
        return 2;
      }
    } else if (arg == "--kundenid") {
      launch.kundenid = value("--kundenid");
    } else if (arg == "--hostname") {
      launch.hostname = value("--hostname");
    } else if (!arg.empty() && arg[0] == '-') {
      std::cerr << "kwiba-sim: unknown option " << arg << '\n' << kUsage;
      return 2;
    } else if (scriptPath.empty()) {
      scriptPath = arg;
    } else {
      std::cerr << "kwiba-sim: one script at most\n" << kUsage;
      return 2;
    }
  }

  std::unique_ptr<kwiba::store::FileStore> fileStore;
  if (!storePath.empty())
    fileStore = kwiba::store::openOrExit(
        storePath, kwiba::store::keptFieldSchema(), [](const std::string& m) { std::cerr << "kwiba-sim: " << m << '\n'; });
  kwiba::HeadlessScriptHost host(seed, launch, fileStore.get());
  kwiba::ScriptRunner runner(host, std::cout, std::cerr);
  if (scriptPath.empty()) return runner.run(std::cin);
  std::ifstream file;
  if (auto error = kwiba::openScript(scriptPath, file)) {
    std::cerr << "kwiba-sim: " << *error << '\n';
    return 2;
  }
  return runner.run(file);
}
