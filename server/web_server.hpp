#pragma once
// The HTTP side of the server, on libmicrohttpd: GET /kwiba/kwiba.php answered from and into the
// database. A few threads wait on every connection at once (epoll); a load that has arrived whole goes
// to the workers and a save to the database's writer while its connection rests, so a connection that
// idles, sends slowly or waits for a sync costs a socket and never a worker. Connections are kept alive
// between requests.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "connection_deadlines.hpp"
#include "spielstand_db.hpp"
#include "worker_pool.hpp"

struct MHD_Daemon;
struct MHD_Connection;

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
  // Takes no new request, finishes those taken and waits a short while (kReplyDrain) for their replies to go out, then
  // closes every connection.
  void stop();

 private:
  struct Connection;
  struct Handlers;
  struct Reply {
    int status;
    std::string body;
  };
  Reply answer(const LoadRequest& load);
  static Reply saved(const std::string& kundenid, bool ok, const std::string& why);
  void resume(MHD_Connection* connection);  // its reply made

  SpielstandDb& db_;
  const WebServerLimits limits_;
  ConnectionDeadlines deadlines_;
  WorkerPool workers_;
  MHD_Daemon* daemon_ = nullptr;
  int port_ = 0;

  // The requests taken, which stop() waits for: withDatabase_ until the workers or the writer have
  // resumed their connection, replying_ until their reply is out. Under admission_, so that no
  // request is taken once stop() has begun (stopping_) and stop() sees every count's last change.
  std::mutex admission_;
  std::condition_variable drained_;
  int withDatabase_ = 0;
  int replying_ = 0;
  bool stopping_ = false;
};

}  // namespace kwiba::server
