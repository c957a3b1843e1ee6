#pragma once
// Loopback helpers for the web tests and the server benchmark: a free port, kwiba-server as a child
// process, and raw listeners that answer with fixed bytes or never answer.

#include <sys/types.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace kwiba::loopback {

// A port on 127.0.0.1 that nothing listens on at the moment of asking.
int freePort();

class ServerProcess {
 public:
  ServerProcess(std::string binary, std::string db);
  ~ServerProcess();  // stops a running server with SIGTERM

  // Starts kwiba-server on a free port with extra arguments; true once it says it listens.
  bool start(std::vector<std::string> extra = {});
  void kill(int signal);  // and reaps it
  // The exit status after SIGTERM, -1 when it did not end normally.
  int stop();

  int port() const { return port_; }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string url() const { return "http://" + host() + "/kwiba/kwiba.php"; }

 private:
  bool startOn(int port, const std::vector<std::string>& extra);

  std::string binary_, db_;
  int port_ = 0;
  pid_t pid_ = -1;
};

// Listens on a free loopback port; each connection gets `reply` once its request has arrived (or
// nothing at all when reply is empty: the connection stays open until the listener ends).
class RawListener {
 public:
  explicit RawListener(std::string reply);
  ~RawListener();
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/kwiba/kwiba.php"; }

 private:
  void serve();
  std::string reply_;
  int socket_ = -1;
  int port_ = 0;
  std::atomic<bool> ending_{false};
  std::vector<int> held_;
  std::thread thread_;
};

// A client connection on raw bytes, for what a well-behaved client would never send.
class RawClient {
 public:
  // Connects to 127.0.0.1:port from the loopback address given (another 127.x.y.z stands for another host).
  explicit RawClient(int port, const char* from = "127.0.0.1");
  ~RawClient();
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool connected() const { return socket_ >= 0; }
  bool send(const std::string& bytes);  // false once the server has shut the connection
  // One reply, head and body by its Content-Length; empty when none came within maxMillis.
  std::string reply(int maxMillis);
  // Whether the server has ended the connection, waiting up to maxMillis for it.
  bool closedByServer(int maxMillis);

 private:
  int socket_ = -1;
  std::string pending_;  // bytes past the last reply
};

}  // namespace kwiba::loopback
