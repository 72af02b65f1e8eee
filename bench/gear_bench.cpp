// Frames of the busiest floor with the collections on show: three fairies floating
// beside their ducks, three rides under them, two pets trotting after the squad and
// every duck dressed. The looks are rebuilt only when gear or the squad changes, so a
// frame only moves nodes; beside the bare floor it adds the fairies' sparkles and the
// rides' mist puffs, which are effect spawns. The fires are kept burning, so every
// measured frame has the full floor. Reports the median and worst frame in ms and the
// allocations per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "alloc_count.h"
#include "busy_game.h"
#include "core/game.h"
#include "platform/host_internal.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace sb {
namespace {

void Frames(benchmark::State& state, const std::vector<std::string>& extra) {
  BusyGame busy = BusyGame::Start("soakbill_gear_bench", 0, extra);
  busy.KeepFiresBurning();
  for (int i = 0; i < 120; ++i) {
    Time::Advance(1 / 60.0);
    HostBeginAndStep();
    Scene::Flush();
  }
  std::vector<double> ms;
  ms.reserve(600);
  int64_t allocs = 0;
  for (auto _ : state) {
    ms.clear();
    const int64_t before = bench::Allocs();
    for (int i = 0; i < 600; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      Time::Advance(1 / 60.0);
      HostBeginAndStep();
      Scene::Flush();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    allocs = bench::Allocs() - before;
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
  state.counters["allocs_per_frame"] = double(allocs) / 600;
  busy.End();
}

// The same floor without gear, pets or clothes, for comparison.
void BM_FrameBare(benchmark::State& state) { Frames(state, {}); }
BENCHMARK(BM_FrameBare)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same floor with fairies, rides, pets and clothes on.
void BM_FrameWithGearPetsAndClothes(benchmark::State& state) {
  Frames(state, {"-panel", "gearon", "-pets", "-skins"});
}
BENCHMARK(BM_FrameWithGearPetsAndClothes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sb
