// kwiba-sim: runs the machine headless from a script (a file, or standard input).

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/launch_options.hpp"
#include "app/web_server_client.hpp"
#include "console/headless_script_host.hpp"
#include "console/script_file.hpp"
#include "platform/store/file_store.hpp"
#include "platform/store/save_on_signal.hpp"

namespace {

namespace launch = kwiba::launch;

// The launch options, then the driver's own: --scripted-server and the script.
std::vector<launch::Option> optionTable(launch::Launch& given, bool& scriptedServer, std::string& scriptPath) {
  // The handlers in this table hold references to the caller's variables, which must live until
  // the parse is over.
  std::vector<launch::Option> table = launch::launchOptions(
      given, {.seed = "(default 1)",
              .store = "(default: in memory, from the defaults)",
              .edition = "(kwiba-sim waits for the replies in flight between ticks)"});
  table.insert(table.end(), {
      {"--scripted-server", "", "the web edition's server answers from the script's reply lines",
       launch::takeSwitch(scriptedServer)},
      {"", "SCRIPT", "", [&scriptPath](std::string_view path) -> launch::Taken {
         // Each plain argument comes to this handler. The first one fills the path, so a second
         // finds it taken and ends the parse with status 2.
         if (!scriptPath.empty()) return std::string("one script at most");
         scriptPath = path;
         return std::nullopt;
       }},
  });
  return table;
}

}  // namespace

// The options are checked in full before the store is opened, so a refused command line leaves the
// store's file alone.
int main(int argc, char** argv) {
  launch::Launch given;
  bool scriptedServer = false;
  std::string scriptPath;
  const launch::CommandLine line("kwiba-sim", KWIBA_VERSION,
                                 "Runs the machine headless from SCRIPT, or from standard input without one.",
                                 optionTable(given, scriptedServer, scriptPath), '\n' + kwiba::scriptCommandsHelp());
  if (const std::optional<int> status = line.parse(argc, argv)) return *status;
  if (const launch::Taken error = launch::check(given)) return line.refuse(*error);
  if (!given.web() && scriptedServer) return line.refuse("--scripted-server is for the web edition");
  std::unique_ptr<kwiba::HttpClient> server;
  if (given.web() && !scriptedServer) {
    // Made only when replies are to come from a real server. With --scripted-server, or in the
    // local edition, `server` stays empty and the host below gets a null pointer.
    server = kwiba::app::webServerClient();
    if (!server) return line.refuse(std::string(launch::kNoHttpClient) + "; --scripted-server answers from the script");
  }

  // Stays empty without --store. Like `server`, it is declared before the host, which gets plain
  // pointers to both, so the two outlive it.
  std::unique_ptr<kwiba::store::FileStore> fileStore;
  if (given.storePath)
    fileStore = kwiba::store::openOrExit(*given.storePath, kwiba::store::keptFieldSchema(),
                                         [](const std::string& m) { std::cerr << "kwiba-sim: " << m << '\n'; });
  // Declared after the store it refers to, so that it is destroyed first. Without a store there is
  // nothing to save and it stays empty.
  std::optional<kwiba::store::SaveOnSignal> saveOnSignal;
  if (fileStore) saveOnSignal.emplace(*fileStore);
  // Without --seed the seed is 1, as the help text says, and not a new one at each start.
  kwiba::HeadlessScriptHost host(given.seed.value_or(1), given.parameters, fileStore.get(), server.get());
  kwiba::ScriptRunner runner(host, std::cout, std::cerr);
  if (scriptPath.empty()) return runner.run(std::cin);
  std::ifstream file;
  // A script that cannot be opened gives 2, like a wrong command line; otherwise the runner's
  // result is the exit status.
  if (auto error = kwiba::openScript(scriptPath, file)) {
    std::cerr << "kwiba-sim: " << *error << '\n';
    return 2;
  }
  return runner.run(file);
}
