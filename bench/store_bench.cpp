// What a save costs in the store: the flush of the progress record (SQLite's transaction,
// its journal and the pages written), in a folder in memory, where the full sync costs
// nothing and the figure is the store's own work; and the same flush on the real disk,
// the sync included, apart.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_folder.h"
#include "platform/store.h"

namespace sb {
namespace {

// The game's whole progress, re-saved with a change each time, as the autosave does.
void FlushProgress(benchmark::State& state, bench::Folder::Where where) {
  bench::Folder dir("sb_store_bench", where);
  KeyValueStore store;
  if (!dir.Ok() || !store.Open((dir.Path() / "prefs.db").string())) {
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

// The store's own work of that flush, in memory.
void BM_StoreFlushProgress50KB(benchmark::State& state) { FlushProgress(state, bench::Folder::Where::Memory); }
BENCHMARK(BM_StoreFlushProgress50KB)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The same flush to the real disk, its syncs waited for: what a player's phone adds.
// This figure is the disk's, not the program's: on a disk shared with other work it has
// been seen to move 2 to 15 times between runs minutes apart (on a quiet disk, about
// 1 ms with repetitions within 7 % of each other), alone or in the full program alike,
// so it is read as the median of its repetitions beside a figure taken at the same
// time, never against a number from another day.
void BM_StoreFlushProgress50KBDiskSync(benchmark::State& state) { FlushProgress(state, bench::Folder::Where::Disk); }
BENCHMARK(BM_StoreFlushProgress50KBDiskSync)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

// One sound setting changed from the options screen, in memory.
void BM_StoreFlushOneSetting(benchmark::State& state) {
  bench::Folder dir("sb_store_bench", bench::Folder::Where::Memory);
  KeyValueStore store;
  if (!dir.Ok() || !store.Open((dir.Path() / "prefs.db").string())) {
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
BENCHMARK(BM_StoreFlushOneSetting)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// Start-up: open, integrity check and load of a store holding the progress, from a file
// in memory (as a file the system has cached).
void BM_StoreOpenAndLoad(benchmark::State& state) {
  bench::Folder dir("sb_store_bench", bench::Folder::Where::Memory);
  const std::string path = (dir.Path() / "prefs.db").string();
  {
    KeyValueStore store;
    if (!dir.Ok() || !store.Open(path)) {
      state.SkipWithError("could not open a store in a temporary folder");
      return;
    }
    store.SetString("progress", std::string(50 * 1024, 'p'));
    store.SetFloat("musicVolume", 0.5f);
    store.Flush();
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
