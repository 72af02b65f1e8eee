// What a save costs: a durable flush of the progress record to the real disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/store.h"

namespace sb {
namespace {

// A folder on the disk (not tmpfs, where a sync costs nothing): $TMPDIR or /var/tmp.
class BenchFolder {
 public:
  BenchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/var/tmp") + "/sb_store_bench_XXXXXX";
    if (mkdtemp(pattern.data())) Path = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    if (!Path.empty()) std::filesystem::remove_all(Path, ec);
  }
  std::string Path;
};

// The game's whole progress, re-saved with a change each time, as the autosave does.
void BM_StoreFlushProgress50KB(benchmark::State& state) {
  BenchFolder dir;
  KeyValueStore store;
  if (dir.Path.empty() || !store.Open(dir.Path + "/prefs.db")) {
    state.SkipWithError("could not open a store in a temporary folder");
    return;
  }
  std::string progress(50 * 1024, '0');
  size_t round = 0;
  for (auto _ : state) {
    progress[round % progress.size()] = char('a' + round % 26);
    ++round;
    store.SetString("progress", progress);
    if (!store.Flush()) {
      state.SkipWithError("flush failed");
      break;
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(progress.size()));
}
BENCHMARK(BM_StoreFlushProgress50KB)->Unit(benchmark::kMillisecond)->UseRealTime();

// One sound setting changed from the options screen.
void BM_StoreFlushOneSetting(benchmark::State& state) {
  BenchFolder dir;
  KeyValueStore store;
  if (dir.Path.empty() || !store.Open(dir.Path + "/prefs.db")) {
    state.SkipWithError("could not open a store in a temporary folder");
    return;
  }
  store.SetString("progress", std::string(50 * 1024, '0'));
  store.Flush();
  float volume = 0;
  for (auto _ : state) {
    volume = volume >= 1 ? 0 : volume + 0.01f;
    store.SetFloat("musicVolume", volume);
    if (!store.Flush()) {
      state.SkipWithError("flush failed");
      break;
    }
  }
}
BENCHMARK(BM_StoreFlushOneSetting)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start-up: open, integrity check and load of a store holding the progress.
void BM_StoreOpenAndLoad(benchmark::State& state) {
  BenchFolder dir;
  std::string path = dir.Path + "/prefs.db";
  {
    KeyValueStore store;
    if (dir.Path.empty() || !store.Open(path)) {
      state.SkipWithError("could not open a store in a temporary folder");
      return;
    }
    store.SetString("progress", std::string(50 * 1024, 'p'));
    store.SetFloat("musicVolume", 0.5f);
    store.Flush();
  }
  {
    KeyValueStore warm;  // once untimed: the file in the system's cache, whatever ran before
    warm.Open(path);
  }
  for (auto _ : state) {
    KeyValueStore store;
    store.Open(path);
    benchmark::DoNotOptimize(store.GetString("progress").size());
  }
}
BENCHMARK(BM_StoreOpenAndLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sb
