// What a floor costs to build and what its smoke costs per frame. A floor is built
// behind the climb's fade, so it must fit well inside a frame or two; the smoke runs
// every frame of play.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "base/config.h"
#include "base/themes.h"
#include "model/room.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "presentation/world.h"

namespace sb {
namespace {

// Stage 35: the last floor of building 7, 500 fires wanted in a 20.5 x 24.5 room.
void BM_WorldBuildStage35(benchmark::State& state) {
  Logs::SetEcho(false);
  World world;
  for (auto _ : state) {
    std::unique_ptr<Room> room = world.Build(Themes::ChapterOf(35), Themes::FloorOf(35), 35);
    benchmark::DoNotOptimize(room->FireSpots.data());
    state.PauseTiming();
    world.DestroyRoom(room.get());
    room.reset();
    Scene::Flush();
    state.ResumeTiming();
  }
  Scene::Clear();
}
BENCHMARK(BM_WorldBuildStage35)->Unit(benchmark::kMillisecond);

// One frame of smoke over the largest room (21 x 25) while all of it is still waiting.
// Reports the time of one step and the puffs stepped.
void BM_WorldStepFullFog(benchmark::State& state) {
  Logs::SetEcho(false);
  World world;
  std::unique_ptr<Room> room = world.Build(Themes::ChapterOf(40), Themes::FloorOf(40), 40);
  state.counters["puffs"] = double(room->Fogs.size());
  for (auto _ : state) world.Tick(1.f / 60);
  world.DestroyRoom(room.get());
  Scene::Clear();
}
BENCHMARK(BM_WorldStepFullFog)->Unit(benchmark::kMicrosecond);

// The same frame while every puff blows away after a floor clear: the time of the step
// alone, the room built again (and the old one's nodes freed) whenever the fog is gone.
void BM_WorldStepClearingFog(benchmark::State& state) {
  Logs::SetEcho(false);
  World world;
  std::unique_ptr<Room> room = world.Build(Themes::ChapterOf(40), Themes::FloorOf(40), 40);
  for (auto _ : state) {
    if (world.ClearingCount() == 0) {
      world.DestroyRoom(room.get());
      room.reset();
      Scene::Flush();
      room = world.Build(Themes::ChapterOf(40), Themes::FloorOf(40), 40);
      world.RestoreAll(room.get());
    }
    const auto t0 = std::chrono::steady_clock::now();
    world.Tick(1.f / 60);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  world.DestroyRoom(room.get());
  Scene::Clear();
}
BENCHMARK(BM_WorldStepClearingFog)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sb
