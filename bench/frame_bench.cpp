// A whole frame of game logic on the busiest floor: stage 35 (about 500 fires) with
// three ducks holding tier-18 tools of different kinds. Game, World, Fx and Sfx step
// exactly as the host steps them; nothing is drawn. The fires are kept burning (no tool
// gets through their hit points), so every measured frame has the full floor: the
// "fires" counter, read at the end, says so.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "busy_game.h"
#include "core/game.h"
#include "platform/host_internal.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace sb {
namespace {

void BM_GameFrameStage35(benchmark::State& state) {
  // Past the breath before a new floor, so the squad is at work.
  BusyGame busy = BusyGame::Start("soakbill_frame_bench", 0);
  busy.KeepFiresBurning();
  Game* game = busy.Instance;
  for (int i = 0; i < 60; ++i) {
    Time::Advance(1 / 60.0);
    HostBeginAndStep();
    Scene::Flush();
  }

  std::vector<double> ms;
  ms.reserve(1000);
  for (auto _ : state) {
    ms.clear();
    for (int i = 0; i < 1000; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      Time::Advance(1 / 60.0);
      HostBeginAndStep();
      Scene::Flush();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
  state.counters["fires"] = double(game->Fires().size());
  busy.End();
}
BENCHMARK(BM_GameFrameStage35)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sb
