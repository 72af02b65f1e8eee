// What a floor of fires costs per frame: the largest floors hold 500 fires plus the big
// one, and every one of them wobbles, breathes and keeps its bar each frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "fire/fire_imp.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace sb {
namespace {

void BM_TickFloorOfFires(benchmark::State& state) {
  Scene::Clear();
  Time::Reset();
  std::vector<std::unique_ptr<FireImp>> fires;
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto f = std::make_unique<FireImp>(nullptr, Vec2(float(i % 25) * 0.5f, float(i / 25) * 0.7f), 100.0, 1.0,
                                       i == n - 1, FireKind(i % 7), 1.f);
    if (i % 3 == 0) f->Hp = 60;  // a third of them hurt, so their bars are kept too
    fires.push_back(std::move(f));
  }
  for (auto _ : state) {
    Time::Advance(1.0 / 60);
    for (auto& f : fires) benchmark::DoNotOptimize(f->Tick(1.f / 60));
  }
  state.SetItemsProcessed(state.iterations() * n);
  fires.clear();
  Scene::Clear();
}
BENCHMARK(BM_TickFloorOfFires)->Arg(501);

}  // namespace
}  // namespace sb
