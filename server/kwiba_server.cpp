// kwiba-server --db PATH --port N [--bind ADDR]: keeps each customer's state for the web edition.
// The protocol has no login: whoever reaches the port and knows a kundenid can overwrite that state,
// hence 127.0.0.1 unless told otherwise.

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include <sys/resource.h>

#include "server_log.hpp"
#include "spielstand_db.hpp"
#include "web_server.hpp"

namespace {

constexpr const char* kUsage =
    "usage: kwiba-server --db PATH --port N [--bind ADDR]\n"
    "  --db PATH    the SQLite file of the customers' states (made when missing)\n"
    "  --port N     the TCP port, 1 to 65535\n"
    "  --bind ADDR  the address to listen on (default 127.0.0.1; the protocol has no login,\n"
    "               so serve only a trusted network)\n";

struct Options {
  std::string db;
  int port = 0;
  std::string bind = "127.0.0.1";
};

int usageError(const std::string& why) {
  std::cerr << "kwiba-server: " << why << "\n" << kUsage;
  return 2;
}

std::optional<int> readPort(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  int port = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + (c - '0');
  }
  if (port < 1 || port > 65535) return std::nullopt;
  return port;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bool portGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg != "--db" && arg != "--port" && arg != "--bind") return usageError("unknown option " + std::string(arg));
    if (i + 1 >= argc) return usageError(std::string(arg) + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--db") {
      options.db = value;
    } else if (arg == "--bind") {
      options.bind = value;
    } else {
      std::optional<int> port = readPort(value);
      if (!port) return usageError("--port " + value + " is not a port from 1 to 65535");
      options.port = *port;
      portGiven = true;
    }
  }
  if (options.db.empty()) return usageError("--db PATH is missing");
  if (!portGiven) return usageError("--port N is missing");

  // SIGINT and SIGTERM are waited for below: nothing unsafe runs in a handler.
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  // Each connection is a file: as many as the system lets the process open.
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
  }

  std::string error;
  auto db = kwiba::server::SpielstandDb::open(options.db, error);
  if (!db) {
    kwiba::server::logLine("cannot use the database " + error + "; the file is left as it is");
    return 1;
  }
  kwiba::server::WebServer server(*db);
  if (!server.start(options.bind, options.port, error)) {
    kwiba::server::logLine(error);
    return 1;
  }
  std::cout << "kwiba-server: listening on " << options.bind << ":" << server.port() << std::endl;
  int signal = 0;
  sigwait(&ending, &signal);
  server.stop();
  return 0;
}
