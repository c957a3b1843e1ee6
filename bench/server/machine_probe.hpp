#pragma once
// A machine starting now and then beside the load: a new connection, a load, and a save on the same
// connection, as a machine does when it is switched on. Runs on a thread of its own until stopped.

#include <atomic>
#include <thread>
#include <vector>

namespace kwiba::bench {

struct ProbeResult {
  // Milliseconds to each reply, or to when the machine gave up on it.
  std::vector<double> loads, saves;
  int failed = 0;  // refused or broken replies
  int gaveUp = 0;
};

class MachineProbe {
 public:
  MachineProbe(int port, int kundenid);
  ~MachineProbe();  // stops
  ProbeResult stop();  // latencies sorted

 private:
  void run();
  const int port_, kundenid_;
  std::atomic<bool> stopping_{false};
  ProbeResult result_;
  std::thread thread_;
};

}  // namespace kwiba::bench
