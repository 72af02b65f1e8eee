// What the squad's looks cost per frame: the full squad of three ducks animated once,
// walking and shooting, one of them with the hose and its trailing line. At 60 frames
// a second this runs 60 times; the rebuild of a prop on a tier change is measured too.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/tiers.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "presentation/art.h"
#include "presentation/duck.h"
#include "presentation/palette.h"
#include "service_reset.h"

namespace sb {
namespace {

struct Squad {
  std::vector<std::unique_ptr<Duck>> Ducks;
  explicit Squad(const Tool (&tools)[3]) {
    ResetAllServices();  // the scene and the art caches as a fresh process has them
    for (int i = 0; i < 3; ++i) {
      Node* root = Scene::Create("Duck");
      root->LocalPosition = {2.f + float(i), 4, 0};
      auto d = std::make_unique<Duck>();
      d->Build(root, Palette::Helmets[size_t(i)], i);
      d->SortOffset = i;
      d->SetTool(tools[i]);
      d->SetTier(16, Tiers::Color(16));
      Ducks.push_back(std::move(d));
    }
  }
  ~Squad() { Scene::Clear(); }
};

// One frame of the three ducks' animation: walking, aiming and shooting poses.
void BM_DuckSquadFrame(benchmark::State& state) {
  Logs::SetEcho(false);
  Squad squad({Tool::Hose, Tool::Cannon, Tool::Sprinkler});
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (auto& d : squad.Ducks) {
      if (frame % 12 == 0) d->Recoil();
      d->Aim({std::cos(0.05f * float(frame)), std::sin(0.05f * float(frame))}, true);
      d->Animate(1.f / 60, (frame / 90) % 2 == 0);
      benchmark::DoNotOptimize(d->Muzzle());
    }
  }
}
BENCHMARK(BM_DuckSquadFrame)->Repetitions(5)->ReportAggregatesOnly(true);

// One tier change of a duck: its held prop rebuilt for the new tier.
void BM_DuckTierChange(benchmark::State& state) {
  Logs::SetEcho(false);
  Squad squad({Tool::Cannon, Tool::Foam, Tool::Hose});
  int tier = 1;
  for (auto _ : state) {
    tier = tier % 18 + 1;
    squad.Ducks[0]->SetTier(tier, Tiers::Color(tier));
    Scene::Flush();
  }
}
BENCHMARK(BM_DuckTierChange)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace sb
