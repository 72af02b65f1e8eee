// What a duck's re-plan costs: one A* query across the largest room the game builds,
// furnished like a real floor. Each duck re-plans every 0.4 s, so three ducks make
// about eight queries a second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "base/config.h"
#include "model/nav.h"
#include "model/room.h"

namespace sb {
namespace {

// The last stage's room with a row of pieces along the back wall and the six main
// pieces of the first furniture layout, footprints as the floor builder makes them.
std::unique_ptr<Room> LargestRoom() {
  auto r = std::make_unique<Room>();
  r->W = Config::RoomWAt(1000);
  r->H = Config::RoomHAt(1000);
  r->Entry = {1.3f, 1.0f};
  r->Stairs = {r->W - 1, r->H - 0.7f};
  auto piece = [&](float x, float y, float w, float depth) {
    r->Blocks.push_back({x - 0.45f * w, y - 0.2f, 0.9f * w, depth});
  };
  for (int i = 0; i < 5; ++i) piece(0.8f + (r->W - 3.4f) / 5 * (float(i) + 0.5f), r->H - 0.25f, 1.4f, 0.6f);
  const Vec2 layout[] = {{0.22f, 0.3f},  {0.5f, 0.3f},  {0.78f, 0.3f},
                         {0.22f, 0.56f}, {0.5f, 0.56f}, {0.78f, 0.56f}};
  for (Vec2 p : layout) piece(r->W * p.x, r->H * p.y, 2.2f, 1.6f);
  r->Nav = std::make_unique<Nav>(*r);
  return r;
}

// From the entrance to the stairs: the longest walk of a floor, around every piece.
void BM_NavPathAcrossLargestRoom(benchmark::State& state) {
  auto room = LargestRoom();
  std::vector<Vec2> path;
  for (auto _ : state) {
    room->Nav->Path(room->Entry, room->Stairs, path);
    benchmark::DoNotOptimize(path.data());
  }
  state.counters["waypoints"] = double(path.size());
}
BENCHMARK(BM_NavPathAcrossLargestRoom)->Repetitions(9)->ReportAggregatesOnly(true);

// A spread of everyday queries: from around the room to fires behind furniture.
void BM_NavPathMixedQueries(benchmark::State& state) {
  auto room = LargestRoom();
  const float w = room->W, h = room->H;
  const Vec2 spots[] = {{1.3f, 1},  {w / 2, 0.45f * h},   {w - 1.5f, 2},
                        {2, h - 2}, {w * 0.5f, h * 0.7f}, {w - 2, h / 2}};
  std::vector<Vec2> path;
  size_t i = 0;
  for (auto _ : state) {
    const size_t n = std::size(spots);
    room->Nav->Path(spots[i % n], spots[(i * 5 + 3) % n], path);
    benchmark::DoNotOptimize(path.data());
    ++i;
  }
}
BENCHMARK(BM_NavPathMixedQueries)->Repetitions(9)->ReportAggregatesOnly(true);

// Building the grid and its flood, once per floor.
void BM_NavBuildLargestRoom(benchmark::State& state) {
  auto room = LargestRoom();
  for (auto _ : state) {
    Nav nav(*room);
    benchmark::DoNotOptimize(nav.Width());
  }
}
BENCHMARK(BM_NavBuildLargestRoom)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace sb
