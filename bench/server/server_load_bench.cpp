// Saves against kwiba-server on loopback from one curl multi client with a fixed number of saves in
// flight, over 10,000 customers: saves a second and latency percentiles. Bounded by a count and a time.

#include <curl/curl.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "loopback.hpp"
#include "platform/http/curl_http_client.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct Settings {
  int saves = 20000;
  double seconds = 20;
  int inFlight = 32;
  int customers = 10000;
  int killAfter = 0;  // SIGKILL the server once this many saves are acknowledged, then check them all
  double rate = 0;  // saves a second sent on a fixed schedule; 0: as fast as the server answers
  std::string folder;  // where the database lives; a fresh one under the temporary folder by default
};

std::string saveQuery(int customer, int games) {
  return "?kundenid=" + std::to_string(1000 + customer) + "&coins=1500&d1=" + std::to_string(games) +
         "&d2=3&d3=50&d4=90&d5=800&d6=V1.02&d7=0&d8=2&d9=1&d10=0&d11=1&d12=0&sending=ok";
}

double percentile(std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  const auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--saves") s.saves = std::atoi(argv[i + 1]);
    else if (arg == "--seconds") s.seconds = std::atof(argv[i + 1]);
    else if (arg == "--in-flight") s.inFlight = std::atoi(argv[i + 1]);
    else if (arg == "--folder") s.folder = argv[i + 1];
    else if (arg == "--rate") s.rate = std::atof(argv[i + 1]);
    else if (arg == "--kill-after") s.killAfter = std::atoi(argv[i + 1]);
    else {
      std::fprintf(stderr, "usage: kwiba_server_bench [--saves N] [--seconds S] [--in-flight K] [--rate R] [--kill-after N] [--folder DIR]\n");
      return 2;
    }
  }
  if (s.saves < 1 || s.inFlight < 1 || s.seconds <= 0) {
    std::fprintf(stderr, "kwiba_server_bench: --saves, --seconds and --in-flight must be above 0\n");
    return 2;
  }
  std::filesystem::path folder = s.folder;
  bool ownFolder = false;
  if (folder.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kwiba-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    folder = pattern;
    ownFolder = true;
  }
  kwiba::loopback::ServerProcess server(KWIBA_SERVER_PATH, (folder / "bench.db").string());
  if (!server.start()) {
    std::fprintf(stderr, "kwiba_server_bench: kwiba-server did not start\n");
    return 1;
  }
  kwiba::http::CurlHttpClient client;
  std::vector<double> latencies;
  latencies.reserve(static_cast<std::size_t>(s.saves));
  int started = 0, failed = 0;
  bool killed = false;
  std::vector<int> acknowledged(static_cast<std::size_t>(s.customers), 0);  // the games of each one's last save
  const auto begin = Clock::now();
  const auto end = begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.seconds));
  // A save's latency runs from when it was due, so a client that falls behind its schedule counts too.
  auto sendOne = [&](Clock::time_point due, std::function<void()> then) {
    const int n = started++;
    const int customer = n % s.customers, games = n / s.customers + 1;
    client.get(server.url() + saveQuery(customer, games), [&, due, then, customer, games](const kwiba::HttpReply& r) {
      if (r.ok) {
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - due).count());
        acknowledged[static_cast<std::size_t>(customer)] = std::max(acknowledged[static_cast<std::size_t>(customer)], games);
        if (s.killAfter > 0 && !killed && static_cast<int>(latencies.size()) >= s.killAfter) {
          server.kill(SIGKILL);
          killed = true;
        }
      } else if (!killed) {
        ++failed;
      }
      if (then && !killed) then();
    });
  };
  std::function<void()> next = [&] {
    if (started < s.saves && Clock::now() < end) sendOne(Clock::now(), next);
  };
  if (s.rate > 0) {
    // Open loop: the saves of many machines, each at its time, however the server keeps up.
    const auto gap = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / s.rate));
    while (started < s.saves && Clock::now() < end && !killed) {
      const auto due = begin + gap * started;
      if (Clock::now() >= due)
        sendOne(due, nullptr);
      else
        client.waitIdle(1);
    }
  } else {
    // Closed loop: a fixed number in flight, each answered save followed by the next.
    for (int i = 0; i < s.inFlight; ++i) next();
  }
  client.waitIdle(static_cast<int>(s.seconds * 1000) + 10000);
  const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
  int lost = 0;
  if (killed) {
    // Every acknowledged save must be there after the restart: each customer's games at least its last.
    if (!server.start()) {
      std::fprintf(stderr, "kwiba_server_bench: kwiba-server did not start again after SIGKILL\n");
      return 1;
    }
    for (int c = 0; c < s.customers; ++c) {
      if (acknowledged[static_cast<std::size_t>(c)] == 0) continue;
      client.get(server.url() + "?kundenid=" + std::to_string(1000 + c), [&, c](const kwiba::HttpReply& r) {
        const std::size_t games = r.body.find("%3B%3B%3B%3B");
        if (!r.ok || games == std::string::npos || std::atoi(r.body.c_str() + games + 12) < acknowledged[static_cast<std::size_t>(c)])
          ++lost;
      });
      if (c % 64 == 63) client.waitIdle(10000);
    }
    client.waitIdle(10000);
  }
  server.stop();
  if (ownFolder) std::filesystem::remove_all(folder);

  std::sort(latencies.begin(), latencies.end());
  const double rate = static_cast<double>(latencies.size()) / elapsed;
  const double p99 = percentile(latencies, 0.99);
  std::printf("saves acknowledged: %zu in %.2f s (%d failed), %s, %d customers\n", latencies.size(), elapsed, failed,
              s.rate > 0 ? ("sent at " + std::to_string(static_cast<int>(s.rate)) + " a second").c_str()
                         : (std::to_string(s.inFlight) + " in flight").c_str(),
              std::min(s.customers, s.saves));
  std::printf("saves a second:     %.0f (goal 2000)\n", rate);
  std::printf("latency ms:         p50 %.2f  p90 %.2f  p99 %.2f (goal < 20)  max %.2f\n", percentile(latencies, 0.5),
              percentile(latencies, 0.9), p99, latencies.empty() ? 0.0 : latencies.back());
  if (killed)
    std::printf("SIGKILL after %d acknowledged saves: %d customers lack their last acknowledged save\n", s.killAfter,
                lost);
  return failed == 0 && lost == 0 ? 0 : 1;
}
