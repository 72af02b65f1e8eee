// What target choice and the squad step cost on a crowded floor. Every member re-picks
// at least once a second and more often when fires go out, so PickTarget over a full
// floor must stay far below a frame; the whole squad step runs every frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/core/game_access.h"
#include "base/themes.h"
#include "model/room.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/world.h"

namespace sb {
namespace {

// One target choice of a cluster-aiming duck over 500 fires.
void BM_PickTarget500(benchmark::State& state) {
  Rand::Seed(1);
  Game game;
  GameAccess a{game};
  for (int i = 0; i < 500; ++i) {
    auto f = std::make_unique<FireImp>();
    f->Pos = {Rand::Range(0.5f, 12.5f), Rand::Range(0.5f, 14.5f)};
    f->Hp = f->MaxHp = 10;
    f->Big = i == 499;
    a.FireList().push_back(std::move(f));
  }
  game.AddMember(false);
  game.AddMember(false);
  Member& m = a.Squad()[1];
  m.Pos = {6, 2};
  game.SetTool(m, Tool::Balloon);  // a cluster aimer: the costliest score
  for (auto _ : state) benchmark::DoNotOptimize(game.PickTarget(m));
  Scene::Clear();
}
BENCHMARK(BM_PickTarget500);

// One squad step (moving, aiming and shooting of three ducks) on the stage-35 floor,
// its fires kept burning so every step sees all of them.
void BM_SquadStepStage35(benchmark::State& state) {
  Rand::Seed(2);
  Time::Reset();
  Game game;
  GameAccess a{game};
  a.WorldPtr() = Scene::Create("World")->AddBehaviour(std::make_unique<World>());
  a.Stage() = 35;
  game.AddMember(false);
  game.AddMember(false);
  game.AddMember(false);
  const Tool tools[] = {Tool::WaterGun, Tool::Hose, Tool::Balloon};
  for (int i = 0; i < 3; ++i) game.SetTool(a.Squad()[size_t(i)], tools[i]);
  a.StartFloor(Themes::FloorOf(35));
  for (auto& f : a.FireList()) f->Hp = f->MaxHp = 1e300;  // nothing goes out mid-run
  for (auto _ : state) {
    Time::Advance(1.0 / 60);
    a.TickSquad(1.f / 60);
  }
  state.counters["fires"] = double(a.FireList().size());
  Scene::Clear();
  Time::Reset();
}
BENCHMARK(BM_SquadStepStage35);

}  // namespace
}  // namespace sb
