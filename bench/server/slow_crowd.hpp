#pragma once
// Machines on poor links beside the load: connections that send a request one byte a second, and
// connections that send nothing at all, each from a loopback address of its own. One that the server
// closes or refuses is opened again a second later, so the crowd stays as large as asked.

#include <atomic>
#include <chrono>
#include <thread>

namespace kwiba::bench {

class SlowCrowd {
 public:
  SlowCrowd(int port, int dribbling, int idle);
  ~SlowCrowd();

  // Waits until every connection is established or the time is up; how many are.
  int waitEstablished(std::chrono::milliseconds limit) const;
  int established() const { return established_; }
  int endedByServer() const { return ended_; }  // closed or refused by the server, each time

 private:
  void run();
  const int port_, dribbling_, idle_;
  std::atomic<int> established_{0}, ended_{0};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace kwiba::bench
