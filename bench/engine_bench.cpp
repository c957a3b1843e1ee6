// Ticks per second of the machine after start-up, the pace every test and simulation runs at.

#include <benchmark/benchmark.h>

#include "base_game/panel.hpp"
#include "console/machine.hpp"

namespace {

void BM_TicksAfterStartup(benchmark::State& state) {
  kwiba::HeadlessMachine m(1);
  m.sounds.setRecording(false);
  m.runUntil(30);
  for (auto _ : state) {
    m.tick();
    benchmark::DoNotOptimize(m.automat().currentStep());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TicksAfterStartup)->MinTime(1.0);

// The random autoplay that bench/sim_pace.sh gives kwiba-sim (seed 1, Autostart after start-up, sounds
// recorded as the script driver records them), inside this process: the process's own cost is the gap.
void BM_RandomAutoplay(benchmark::State& state) {
  kwiba::HeadlessMachine m(1);
  m.runUntil(30);
  kwiba::tkvClick_autostart(m.automat());
  for (auto _ : state) m.tick();
  state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RandomAutoplay)->MinTime(2.0);

void BM_StartUp(benchmark::State& state) {
  for (auto _ : state) {
    kwiba::HeadlessMachine m(1);
    m.runUntil(30);
    benchmark::DoNotOptimize(m.automat().currentStep());
  }
}
BENCHMARK(BM_StartUp);

}  // namespace

BENCHMARK_MAIN();
