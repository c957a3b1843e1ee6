// kwiba-sim: runs the machine headless from a script (a file, or standard input).

#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/web_server_client.hpp"
#include "console/headless_script_host.hpp"
#include "core/web_address.hpp"
#include "console/script_file.hpp"
#include "platform/store/file_store.hpp"
#include "platform/store/save_on_signal.hpp"

namespace {

constexpr const char* kUsage =
    "usage: kwiba-sim [--seed N] [--store PATH] [--edition local|web] [--kundenid ID] [--hostname HOST[:PORT]] "
    "[--scripted-server] [SCRIPT]\n"
    "Runs the machine headless from SCRIPT, or from standard input without one.\n"
    "  --edition local|web   the edition: local (its state in --store or in memory) or web (its state on a\n"
    "                  server; between ticks the replies in flight are waited for)\n"
    "  --hostname HOST[:PORT]  the web edition's server (default: the build's fixed server)\n"
    "  --kundenid ID   the customer number the server keeps the state under (default: the build's)\n"
    "  --scripted-server  the web edition's server answers from the script's reply lines\n"
    "  --seed N        the random source's seed (default 1)\n"
    "  --store PATH    keeps the machine's state in PATH (default: in memory, from the defaults)\n"
    "  --help, --version\n";

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 1;
  kwiba::LaunchParameters launch;
  std::string scriptPath;
  std::string storePath;
  std::optional<std::string> edition;
  bool scriptedServer = false;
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
      edition = value("--edition");
    } else if (arg == "--scripted-server") {
      scriptedServer = true;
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

  const std::optional<int> io = kwiba::web::launchIo(edition, launch.hostname.has_value());
  if (!io) {
    std::cerr << "kwiba-sim: --edition wants local or web, not " << *edition << '\n';
    return 2;
  }
  launch.io = *io;
  const bool web = launch.io <= 1;
  if (web && !storePath.empty()) {
    std::cerr << "kwiba-sim: the web edition keeps its state on its server; --store is for the local edition\n";
    return 2;
  }
  if (!web && scriptedServer) {
    std::cerr << "kwiba-sim: --scripted-server is for the web edition\n";
    return 2;
  }
  std::unique_ptr<kwiba::HttpClient> server;
  if (web && !scriptedServer) {
    server = kwiba::app::webServerClient();
    if (!server) {
      std::cerr << "kwiba-sim: this build has no HTTP client for the web edition; --scripted-server answers from "
                   "the script\n";
      return 2;
    }
  }

  std::unique_ptr<kwiba::store::FileStore> fileStore;
  if (!storePath.empty())
    fileStore = kwiba::store::openOrExit(
        storePath, kwiba::store::keptFieldSchema(), [](const std::string& m) { std::cerr << "kwiba-sim: " << m << '\n'; });
  std::optional<kwiba::store::SaveOnSignal> saveOnSignal;
  if (fileStore) saveOnSignal.emplace(*fileStore);
  kwiba::HeadlessScriptHost host(seed, launch, fileStore.get(), server.get());
  kwiba::ScriptRunner runner(host, std::cout, std::cerr);
  if (scriptPath.empty()) return runner.run(std::cin);
  std::ifstream file;
  if (auto error = kwiba::openScript(scriptPath, file)) {
    std::cerr << "kwiba-sim: " << *error << '\n';
    return 2;
  }
  return runner.run(file);
}
