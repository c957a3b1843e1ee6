#pragma once
// Each connection has a fixed time for each request to arrive whole, counted from when it was accepted
// or its last reply went out, however slowly or steadily its bytes come; a connection past it is shut
// down. A request that has arrived and is being answered is not cut. When more connections are open
// than there is room for, the one that has waited longest for its next request gives way to the new one.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <list>
#include <mutex>
#include <thread>

namespace kwiba::server {

class ConnectionDeadlines {
 public:
  using Clock = std::chrono::steady_clock;

  // One connection's watch, kept by its owner from watch() to unwatch().
  struct Watched {
    int socket = -1;
    Clock::time_point since;
    bool waiting = false;  // for its next request, in the line of those waiting
    bool cut = false;
    std::list<Watched*>::iterator place;  // in that line, while it waits
  };

  ConnectionDeadlines(std::chrono::milliseconds allowed, std::size_t room);
  ~ConnectionDeadlines();
  ConnectionDeadlines(const ConnectionDeadlines&) = delete;
  ConnectionDeadlines& operator=(const ConnectionDeadlines&) = delete;

  std::size_t room() const { return room_; }

  // A new connection; past the room, the longest waiting one is cut (the new one itself when every
  // other one is being answered).
  void watch(Watched& connection, int socket);
  void answering(Watched& connection);  // its request has arrived whole
  void answered(Watched& connection);   // its reply is out: the next request's time begins
  void unwatch(Watched& connection);    // before its socket is closed

 private:
  void cutLateOnes();
  void cut(Watched& connection);
  void leaveTheLine(Watched& connection);

  const std::chrono::milliseconds allowed_;
  const std::size_t room_;
  std::mutex mutex_;
  std::condition_variable ending_;
  bool stopping_ = false;
  std::size_t open_ = 0;  // watched and not cut
  std::list<Watched*> waiting_;  // the longest waiting first: each joins at the back
  std::thread watch_;
};

}  // namespace kwiba::server
