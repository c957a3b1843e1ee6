// Saves against kwiba-server on the loopback from client threads with kept-alive connections, over
// 10,000 customers: saves a second, latency percentiles and connects, beside what SQLite and the disk
// allow on their own; or the same load in turns with and without slow machines beside it; or a SIGKILL
// in the middle and a check of every acknowledged save. Bounded by a count and a time.

#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "durability_baseline.hpp"
#include "http_connection.hpp"
#include "load_client.hpp"
#include "loopback.hpp"
#include "percentiles.hpp"
#include "slow_machines_run.hpp"

namespace {

using namespace kwiba::bench;

struct Settings {
  LoadPlan plan;
  int slow = 0;  // dribbling and as many idle connections beside the load
  std::string folder;  // where the database lives; a fresh one under the temporary folder by default
};

constexpr const char* kUsage =
    "usage: kwiba_server_bench [--saves N] [--seconds S] [--in-flight K] [--threads T] [--rate R]\n"
    "                          [--kill-after N] [--slow N] [--folder DIR]\n";

std::optional<Settings> readSettings(int argc, char** argv) {
  Settings s;
  LoadPlan& p = s.plan;
  for (int i = 1; i < argc; i += 2) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    const char* value = argv[i + 1];
    if (arg == "--saves") p.saves = std::atoi(value);
    else if (arg == "--seconds") p.seconds = std::atof(value);
    else if (arg == "--in-flight") p.inFlight = std::atoi(value);
    else if (arg == "--threads") p.threads = std::atoi(value);
    else if (arg == "--rate") p.rate = std::atof(value);
    else if (arg == "--kill-after") p.stopAfter = std::atoi(value);
    else if (arg == "--slow") s.slow = std::atoi(value);
    else if (arg == "--folder") s.folder = value;
    else return std::nullopt;
  }
  return s;
}

double savesPerSecond(const LoadResult& r) { return r.seconds > 0 ? r.acknowledged / r.seconds : 0; }

void printLoad(const LoadPlan& plan, const LoadResult& r) {
  const std::string pace = plan.rate > 0 ? "sent at " + std::to_string(static_cast<int>(plan.rate)) + " a second"
                                         : std::to_string(plan.inFlight) + " in flight";
  std::printf("  saves acknowledged: %d in %.2f s (%d failed, %d gave up after %lld ms), %s\n", r.acknowledged,
              r.seconds, r.failed, r.gaveUp, static_cast<long long>(kMachinePatience.count()), pace.c_str());
  std::printf("  saves a second:     %.0f (goal 2000)\n", savesPerSecond(r));
  std::printf("  latency ms:         p50 %.2f  p90 %.2f  p99 %.2f (goal < 20, < 5 at 128 in flight)  max %.2f\n", percentile(r.latencies, 0.5),
              percentile(r.latencies, 0.9), percentile(r.latencies, 0.99), r.latencies.empty() ? 0.0 : r.latencies.back());
  std::printf("  connects:           %d for %d saves over at most %d connections: %.4f a save (goal: about one a connection, not one a save)\n",
              r.connects, r.acknowledged, r.connections, r.acknowledged ? static_cast<double>(r.connects) / r.acknowledged : 0.0);
  std::printf("  client:             the busiest of %d threads used %.0f %% of a core\n", r.threads, 100 * r.busiestThread);
}

bool clean(const LoadResult& r) { return r.failed == 0 && r.gaveUp == 0; }

// The same load as loads of the customers just saved: what the server answers when no sync is waited for.
LoadResult printLoads(LoadPlan plan, const LoadResult& saves) {
  plan.loads = true;
  plan.stopAfter = 0;
  const LoadResult r = runLoad(plan);
  std::printf("  loads, as many in flight: %.0f a second (%d failed, %d gave up), p99 %.2f ms; "
              "the saves are %.2f times that (goal at least 0.5 at 128 in flight)\n",
              savesPerSecond(r), r.failed, r.gaveUp, percentile(r.latencies, 0.99),
              savesPerSecond(r) > 0 ? savesPerSecond(saves) / savesPerSecond(r) : 0.0);
  return r;
}

// Beside the server's figure, what SQLite and the disk do alone on the same folder for as long.
void printBaselines(const std::filesystem::path& folder, const LoadResult& r) {
  const std::chrono::duration<double> time(std::max(r.seconds, 1.0));
  const double saves = savesPerSecond(r);
  std::printf("on the database's folder alone, %.1f s each:\n", time.count());
  std::string error;
  for (int rows : {1, 32}) {
    const std::optional<double> rate = sqliteRowsPerSecond(folder, rows, time, error);
    if (rate)
      std::printf("  SQLite, WAL, synchronous=FULL, %2d row%s a commit: %.0f rows a second; "
                  "the server's saves are %.2f times that%s\n",
                  rows, rows == 1 ? " " : "s", *rate, saves / *rate,
                  rows == 32 ? " (goal at least 0.35 at 128 in flight)" : "");
    else
      std::printf("  SQLite, %d rows a commit: failed: %s\n", rows, error.c_str());
  }
  const std::optional<double> syncs = fsyncsPerSecond(folder, time, error);
  if (syncs)
    std::printf("  disk, 4 KiB write and fsync: %.0f a second; the server's saves are %.2f times that\n", *syncs,
                saves / *syncs);
  else
    std::printf("  disk: failed: %s\n", error.c_str());
}

// Every customer's last acknowledged save must be there after the restart: its games at least as many.
int customersLackingTheirSave(kwiba::loopback::ServerProcess& server, const LoadResult& r) {
  HttpConnection http;
  int connects = 0, lost = 0;
  for (std::size_t c = 0; c < r.lastGames.size(); ++c) {
    if (r.lastGames[c] == 0) continue;
    const auto progress = http.exchange(server.port(), loopbackSource(0), loadTarget(1000 + static_cast<int>(c)),
                                        Clock::now() + kMachinePatience, connects);
    if (progress != HttpConnection::Progress::Answered || http.status() != 200 ||
        gamesOfLoadReply(http.body()) < r.lastGames[c])
      ++lost;
  }
  return lost;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Settings> read = readSettings(argc, argv);
  if (!read) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  Settings& s = *read;
  if (s.plan.saves < 1 || s.plan.inFlight < 1 || s.plan.threads < 1 || s.plan.seconds <= 0 || s.slow < 0 ||
      s.plan.stopAfter < 0 || s.plan.rate < 0) {
    std::fprintf(stderr, "kwiba_server_bench: --saves, --seconds, --in-flight and --threads must be above 0\n");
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
  s.plan.port = server.port();
  s.plan.atStop = [&server] { server.kill(SIGKILL); };

  bool ok = true;
  if (s.slow > 0) {
    ok = runBesideSlowMachines(s.plan, s.slow);
  } else {
    std::printf("kwiba-server on the loopback, %d customers:\n", std::min(s.plan.customers, s.plan.saves));
    const LoadResult r = runLoad(s.plan);
    printLoad(s.plan, r);
    if (s.plan.stopAfter > 0) {
      if (!server.start()) {
        std::fprintf(stderr, "kwiba_server_bench: kwiba-server did not start again after SIGKILL\n");
        return 1;
      }
      const int lost = customersLackingTheirSave(server, r);
      std::printf("SIGKILL after %d acknowledged saves: %d customers lack their last acknowledged save\n",
                  s.plan.stopAfter, lost);
      ok = r.failed == 0 && lost == 0;
    } else {
      // the loads' figures also when the saves failed, when they are wanted most
      const bool loadsClean = clean(printLoads(s.plan, r));
      ok = clean(r) && loadsClean;
      server.stop();
      printBaselines(folder, r);
    }
  }
  server.stop();
  if (ownFolder) std::filesystem::remove_all(folder);
  return ok ? 0 : 1;
}
