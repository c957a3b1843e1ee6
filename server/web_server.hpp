#pragma once
// The HTTP side of the server, on libmicrohttpd: GET /kwiba/kwiba.php answered from and into the
// database. A few threads wait on every connection at once (epoll); a request that has arrived whole
// goes to the database's workers while its connection rests, so a connection that idles or sends
// slowly costs a socket and never a worker. Connections are kept alive between requests.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "connection_deadlines.hpp"
#include "spielstand_db.hpp"
#include "worker_pool.hpp"

struct MHD_Daemon;

namespace kwiba::server {

struct WebServerLimits {
  // For each request to arrive whole, from the connection's accept or its last reply: a machine
  // saves every 5000 ms, so its connection is kept from save to save.
  std::chrono::milliseconds requestDeadline{10000};
  // Open at once; at the limit the connection that has waited longest for its next request is closed
  // so that a new one gets in.
  unsigned connections = 10000;
  // One address (a host, or many machines behind one router) takes a fifth of the connections at most.
  unsigned connectionsPerAddress = 2000;
};

class WebServer {
 public:
  explicit WebServer(SpielstandDb& db, WebServerLimits limits = {});
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // Listens and serves on threads of its own; false, with the reason in error, when the address
  // cannot be bound or the server cannot be started.
  bool start(const std::string& address, int port, std::string& error);
  // The port listened on, which port 0 leaves to the system.
  int port() const { return port_; }
  // Finishes the requests the workers hold, then closes every connection.
  void stop();

 private:
  struct Connection;
  struct Handlers;
  struct Reply {
    int status;
    std::string body;
  };
  Reply answer(const LoadRequest& load);
  Reply answer(const SaveRequest& save);

  SpielstandDb& db_;
  const WebServerLimits limits_;
  ConnectionDeadlines deadlines_;
  WorkerPool workers_;
  MHD_Daemon* daemon_ = nullptr;
  int port_ = 0;

  std::mutex admission_;  // the requests with the workers, which stop() waits for
  std::condition_variable drained_;
  int withWorkers_ = 0;
  bool stopping_ = false;
};

}  // namespace kwiba::server
