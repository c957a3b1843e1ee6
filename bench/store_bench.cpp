// The store file with many keys that this machine does not know (a file grown by other hands): reading
// it at start-up, and the idle loop's save, which sets the kept keys and flushes every fourth tick; and
// what a save of one changed key costs the tick's thread on the machine's own store.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/store/file_store.hpp"

namespace {

namespace fs = std::filesystem;

fs::path storeOfKeys(int keys) {
  const fs::path dir = fs::temp_directory_path() / ("kwiba-store-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::vector<std::pair<std::string, kwiba::StoreValue>> values = {{"coins", 5711.0}};
  for (int i = 0; i < keys; ++i) values.emplace_back("unknown_" + std::to_string(i), static_cast<double>(i));
  const fs::path path = dir / "kwiba.store";
  std::ofstream(path, std::ios::binary) << kwiba::store::FileStore::serialize(values);
  return path;
}

void BM_ReadAStoreOfManyKeys(benchmark::State& state) {
  const fs::path path = storeOfKeys(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    kwiba::store::FileStore s(path.string(), kwiba::store::keptFieldSchema(), [](const std::string&) {});
    benchmark::DoNotOptimize(s.get("coins"));
  }
  state.SetComplexityN(state.range(0));
  fs::remove_all(path.parent_path());
}
BENCHMARK(BM_ReadAStoreOfManyKeys)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

void BM_AnIdleSaveAmongManyKeys(benchmark::State& state) {
  const fs::path path = storeOfKeys(static_cast<int>(state.range(0)));
  kwiba::store::FileStore s(path.string(), kwiba::store::keptFieldSchema(), [](const std::string&) {});
  for (auto _ : state) {
    s.set("coins", 5711.0);  // as the save at round top: nothing changed, nothing written
    benchmark::DoNotOptimize(s.flush());
  }
  fs::remove_all(path.parent_path());
}
BENCHMARK(BM_AnIdleSaveAmongManyKeys)->Arg(100000);

void setKeptKeys(kwiba::store::FileStore& s) {
  for (const auto& [key, rule] : kwiba::store::keptFieldSchema())
    s.set(key, rule.kind == kwiba::store::ValueKind::number ? kwiba::StoreValue(4711.0)
                                                           : kwiba::StoreValue(std::string("K7")));
  s.flush();
}

// Saves of one changed key on a store of the machine's kept keys; the goal: at most 100 microseconds of
// a save on the tick's thread, however slow the disk.
void saveOneKey(benchmark::State& state, bool slowDisk) {
  const fs::path path = storeOfKeys(0);
  {
    kwiba::store::FileStore s(path.string(), kwiba::store::keptFieldSchema(), [](const std::string&) {});
    setKeptKeys(s);
    if (slowDisk) s.beforeEachWrite([] { ::usleep(20000); });
    double coins = 5711;
    for (auto _ : state) {
      s.set("coins", ++coins);
      benchmark::DoNotOptimize(s.flush());
    }
  }
  state.counters["goal_us"] = 100;
  fs::remove_all(path.parent_path());
}

void BM_ASaveOfOneChangedKey(benchmark::State& state) { saveOneKey(state, false); }
BENCHMARK(BM_ASaveOfOneChangedKey)->Unit(benchmark::kMicrosecond);

// The same on a disk that takes 20 ms a write: the saves that it has no time for are skipped.
void BM_ASaveOnASlowDisk(benchmark::State& state) { saveOneKey(state, true); }
BENCHMARK(BM_ASaveOnASlowDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
