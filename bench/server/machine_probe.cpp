/*
 * Times a load and then a save on one connection, round after round, on a thread that the
 * constructor starts. Both requests go through one lambda, which files latencies and failures in
 * result_. The thread owns result_ until stop() has joined it, so stop() may be called only once;
 * the destructor calls it when nobody has.
 */
#include "machine_probe.hpp"

#include <algorithm>
#include <chrono>

#include "http_connection.hpp"
#include "load_client.hpp"

namespace kwiba::bench {
namespace {

constexpr auto kStartEvery = std::chrono::milliseconds(20);

}  // namespace

MachineProbe::MachineProbe(int port, int kundenid) : port_(port), kundenid_(kundenid), thread_([this] { run(); }) {}

MachineProbe::~MachineProbe() {
  if (thread_.joinable()) stop();
}

ProbeResult MachineProbe::stop() {
  stopping_ = true;
  thread_.join();
  std::sort(result_.loads.begin(), result_.loads.end());
  std::sort(result_.saves.begin(), result_.saves.end());
  return result_;
}

void MachineProbe::run() {
  int connects = 0;
  for (int games = 1; !stopping_; ++games) {
    const Clock::time_point start = Clock::now();
    HttpConnection http;
    // Each request timed from when it was sent, with the machine's patience; a failed load halts it.
    auto ask = [&](const std::string& target, const char* answer, std::vector<double>& latencies) {
      const Clock::time_point sent = Clock::now();
      const auto progress = http.exchange(port_, loopbackSource(0), target, sent + kMachinePatience, connects);
      if (progress == HttpConnection::Progress::Failed) {
        ++result_.failed;
        return false;
      }
      // A request given up on still enters with the time it waited, about 5000 ms, so timeouts
      // raise the percentiles; a Failed one leaves no latency.
      latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
      if (progress == HttpConnection::Progress::Waiting) {
        ++result_.gaveUp;
        return false;
      }
      const bool ok = http.status() == 200 && http.body().rfind(answer, 0) == 0;
      if (!ok) ++result_.failed;
      return ok;
    };
    if (ask(loadTarget(kundenid_), "daten=", result_.loads)) ask(saveTarget(kundenid_, games), "gespeichert=ok", result_.saves);
    // A round of 8 ms sleeps for 12 ms; after one of 30 ms the next starts at once.
    std::this_thread::sleep_until(start + kStartEvery);
  }
}

}  // namespace kwiba::bench
