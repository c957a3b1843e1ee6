#pragma once
// Each connection has a fixed time for each request to arrive whole, counted from when it was accepted
// or its last reply went out, however slowly or steadily its bytes come; a connection past it is shut
// down. A request that has arrived and is being answered is not cut.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_set>

namespace kwiba::server {

class ConnectionDeadlines {
 public:
  using Clock = std::chrono::steady_clock;

  // One connection's watch, kept by its owner from watch() to unwatch().
  struct Watched {
    int socket = -1;
    Clock::time_point since;
    bool answering = false;
    bool cut = false;
  };

  explicit ConnectionDeadlines(std::chrono::milliseconds allowed);
  ~ConnectionDeadlines();
  ConnectionDeadlines(const ConnectionDeadlines&) = delete;
  ConnectionDeadlines& operator=(const ConnectionDeadlines&) = delete;

  void watch(Watched& connection, int socket);
  void answering(Watched& connection);  // its request has arrived whole
  void answered(Watched& connection);   // its reply is out: the next request's time begins
  void unwatch(Watched& connection);    // before its socket is closed

 private:
  void cutLateOnes();

  const std::chrono::milliseconds allowed_;
  std::mutex mutex_;
  std::condition_variable ending_;
  bool stopping_ = false;
  std::unordered_set<Watched*> watched_;
  std::thread watch_;
};

}  // namespace kwiba::server
