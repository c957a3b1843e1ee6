#pragma once
// The load of many machines saving against kwiba-server on the loopback: client threads with
// connections of their own on epoll, each connection kept alive while the server allows it, so that
// the client does not measure itself. Closed loop (a fixed number of saves in flight) or open loop (a
// fixed rate), bounded by a count and a time.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace kwiba::bench {

// A machine gives up on a request after this long.
constexpr std::chrono::milliseconds kMachinePatience{5000};

std::string saveTarget(int kundenid, int games);
std::string loadTarget(int kundenid);
// The games (d1) of a load reply, -1 when it holds none.
int gamesOfLoadReply(const std::string& body);

struct LoadPlan {
  int port = 0;
  int threads = 4;
  int inFlight = 32;  // closed loop: this many connections, each with one save at a time
  double rate = 0;    // above 0: open loop, saves a second sent at their times however the server keeps up
  int saves = 20000;
  double seconds = 20;
  int customers = 10000;  // save n is customer 1000 + n % customers, with n / customers + 1 games
  int stopAfter = 0;      // once this many saves are acknowledged, atStop runs and no save is sent any more
  bool loads = false;     // each request loads its customer instead of saving it
  std::function<void()> atStop;
};

struct LoadResult {
  // Saves, or loads with LoadPlan::loads; the counts and latencies are theirs.
  // Milliseconds from when each save was due to its acknowledgement, or to when it was given up on.
  std::vector<double> latencies;
  int acknowledged = 0;
  int failed = 0;  // refused, broken or cut off before the reply
  int gaveUp = 0;  // not answered within kMachinePatience
  int connects = 0;
  int connections = 0;  // the most each client thread had open at once, added up
  int threads = 0;
  double seconds = 0;
  double busiestThread = 0;  // CPU time of the busiest client thread, as a share of the run's time
  std::vector<int> lastGames;  // each customer's games of its last acknowledged save, 0 when none
};

LoadResult runLoad(const LoadPlan& plan);

}  // namespace kwiba::bench
