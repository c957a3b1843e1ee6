/*
 * Compares the server's throughput and latency with and without a crowd of slow connections. After
 * a warm-up, runs without and beside the crowd alternate, starting and ending without it, which
 * gives four runs against three. Each run goes through measure(), which puts a MachineProbe beside
 * runLoad() and adds both results to the pool of its kind. The pools are printed at the end, and
 * their failures alone decide the returned value.
 */
#include "slow_machines_run.hpp"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "machine_probe.hpp"
#include "percentiles.hpp"
#include "slow_crowd.hpp"

namespace kwiba::bench {
namespace {

constexpr int kRounds = 3;  // runs beside the slow machines; one more without them, first and last
// Long enough for every dribbler to be in the middle of its request.
constexpr auto kSettle = std::chrono::milliseconds(1500);
// Outside the load's own customers, which are 1000 to 10999 with the plan's default of 10000, so
// the probe and the load do not write the same row.
constexpr int kProbeKundenid = 999999;
// Only printed beside the measured share; missing it does not make the run fail.
constexpr double kSavesGoal = 0.8;  // of the saves a second without the slow machines
constexpr const char* kMachineGoal = " (goal < 50 ms)";

// The runs of one kind together.
struct Pool {
  std::vector<double> latencies, loads, saves;
  int acknowledged = 0, failed = 0, gaveUp = 0, connects = 0, runs = 0;
  double seconds = 0;

  void add(const LoadResult& load, const ProbeResult& machine) {
    latencies.insert(latencies.end(), load.latencies.begin(), load.latencies.end());
    loads.insert(loads.end(), machine.loads.begin(), machine.loads.end());
    saves.insert(saves.end(), machine.saves.begin(), machine.saves.end());
    acknowledged += load.acknowledged;
    // The probe's failures count like the load's, so one failed request of a starting machine is
    // enough to make the whole comparison return false.
    failed += load.failed + machine.failed;
    gaveUp += load.gaveUp + machine.gaveUp;
    connects += load.connects;
    seconds += load.seconds;
    ++runs;
  }
  // All saves over all seconds, not the mean of the runs' rates: 1000 saves in 1 s and 1000 in 3 s
  // make 500 a second, not 667.
  double savesPerSecond() const { return seconds > 0 ? acknowledged / seconds : 0; }
};

void measure(const LoadPlan& plan, int kundenid, const char* label, Pool& pool) {
  // The probe starts before the load and is stopped after it, so machines keep starting during the
  // whole load.
  MachineProbe probe(plan.port, kundenid);
  const LoadResult load = runLoad(plan);
  const ProbeResult machine = probe.stop();
  std::printf("  %-7s %6.0f saves a second, p99 %.2f ms, %d connects; a starting machine: load p99 %s, save p99 %s\n",
              label, load.seconds > 0 ? load.acknowledged / load.seconds : 0, percentile(load.latencies, 0.99),
              load.connects, percentileText(machine.loads, 0.99).c_str(), percentileText(machine.saves, 0.99).c_str());
  pool.add(load, machine);
}

void printPool(const char* what, Pool& pool, const char* machineGoal) {
  // add() only strings the runs together, so 1, 9 and 2, 3 lie as 1, 9, 2, 3. percentile() and
  // back() need them in ascending order, which is why the pool is not const here.
  for (auto* sorted : {&pool.latencies, &pool.loads, &pool.saves}) std::sort(sorted->begin(), sorted->end());
  std::printf("%s, %d runs, %.1f s:\n", what, pool.runs, pool.seconds);
  std::printf("  saves:              %.0f a second, latency p50 %.2f  p99 %.2f  max %.2f ms; %d connects for %d saves\n",
              pool.savesPerSecond(), percentile(pool.latencies, 0.5), percentile(pool.latencies, 0.99),
              pool.latencies.empty() ? 0.0 : pool.latencies.back(), pool.connects, pool.acknowledged);
  std::printf("  a starting machine: load p99 %s%s, save p99 %s%s; %zu loads, %zu saves\n",
              percentileText(pool.loads, 0.99).c_str(), machineGoal, percentileText(pool.saves, 0.99).c_str(),
              machineGoal, pool.loads.size(), pool.saves.size());
  std::printf("  failed:             %d, and %d gave up after %lld ms\n", pool.failed, pool.gaveUp,
              static_cast<long long>(kMachinePatience.count()));
}

}  // namespace

bool runBesideSlowMachines(const LoadPlan& plan, int slow) {
  LoadPlan run = plan;
  run.seconds = plan.seconds / kRounds;
  // 20000 saves become 6666 a run; fewer than 3 would become 0, so at least one is kept.
  run.saves = std::max(1, plan.saves / kRounds);
  std::printf("%d saves in flight and a machine starting every 20 ms, in turns without slow machines and beside %d "
              "connections that send a byte a second and %d that send nothing:\n",
              plan.inFlight, slow, slow);
  Pool warmUp, without, beside;
  // The first run writes every customer's row anew, the later ones only change rows: it is not counted.
  measure(run, kProbeKundenid, "warm-up", warmUp);
  int ended = 0;
  for (int round = 0; round < kRounds; ++round) {
    measure(run, kProbeKundenid, "without", without);
    // The crowd lives for this round only: its destructor joins its thread, which closes the
    // connections before the next run without them begins. If not all are established within 10 s,
    // the run goes ahead and the line below shows how many were.
    SlowCrowd crowd(plan.port, slow, slow);
    const int established = crowd.waitEstablished(std::chrono::seconds(10));
    std::this_thread::sleep_for(kSettle);
    measure(run, kProbeKundenid + 1, "beside", beside);
    std::printf("          slow connections: %d of %d established, %d at the end\n", established, 2 * slow,
                crowd.established());
    // Read while the crowd still exists; the connections that it closes itself at its end are not
    // part of this count.
    ended += crowd.endedByServer();
  }
  measure(run, kProbeKundenid, "without", without);
  printPool("without slow machines", without, "");
  printPool("beside them", beside, kMachineGoal);
  const double share = without.savesPerSecond() > 0 ? beside.savesPerSecond() / without.savesPerSecond() : 0;
  std::printf("saves a second beside them: %.2f of the figure without them (goal at least %.2f)\n", share, kSavesGoal);
  std::printf("slow connections the server closed or refused: %d\n", ended);
  return without.failed + without.gaveUp + beside.failed + beside.gaveUp == 0;
}

}  // namespace kwiba::bench
