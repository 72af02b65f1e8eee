// A whole frame of game logic on the busiest floor: stage 35 (about 500 fires) with
// three ducks holding tier-18 tools of different kinds. Game, World, Fx and Sfx step
// exactly as the host steps them; nothing is drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/game.h"
#include "platform/host_internal.h"
#include "platform/log.h"
#include "platform/os.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace sb {
namespace {

void BM_GameFrameStage35(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "soakbill_frame_bench";
  std::filesystem::create_directories(dir);
  setenv("SOAKBILL_DATA_DIR", dir.c_str(), 1);
  Os::ResetDataDirForTests();
  Logs::SetEcho(false);
  Time::Reset();
  Scene::Clear();
  Bootstrap::Ensure();
  Game* game = Bootstrap::Instance();
  game->ParseArgs({"soakbill", "-startstage", "35", "-squad", "3", "-tools", "4,5,9", "-tier", "18"});
  Time::Advance(0);
  HostBeginAndStep();  // Begin builds the floor
  // Past the breath before a new floor, so the squad is at work.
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
  Scene::Clear();
  Time::Reset();
  Logs::SetEcho(true);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameFrameStage35)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sb
