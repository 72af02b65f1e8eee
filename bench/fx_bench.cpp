// What the effect pool costs per frame when it is full: a step, and the spawns of a burst.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/fx.h"
#include "presentation/palette.h"

namespace sb {

// One effect step with the pool full: 2600 live bits, a third each fading glows,
// velocity-facing stretched blobs and falling drops (goal: well under 1 ms, a small
// part of a 16.7 ms frame on a phone). range(0) = 1: a frame that is drawn; 0: one that
// is not (a headless frame with no screenshot due), where only ends and coins count.
static void BM_FxStepFullPool(benchmark::State& state) {
  Scene::Clear();
  Time::Reset();
  Rand::Seed(5);
  {
    Fx fx;
    Node* duck = Scene::Create("duck");
    fx.Avoid.push_back(duck);
    // Lifetimes far beyond the run, so the pool stays full however long it lasts.
    constexpr float Long = 1e6f;
    for (int i = 0; i < Fx::Cap; ++i) {
      const Vec2 p{float(i % 50) * 0.3f, float(i / 50) * 0.3f};
      switch (i % 3) {
        case 0:
          fx.Glow(p, 1, Palette::Water, Long, 0.8f);
          break;
        case 1:
          fx.StreamBlob(p, {3, 1}, Long, 0.3f, Palette::Water);
          break;
        default:
          fx.Rain(p, p + Vec2(0, -9 * Long), Palette::Water, 0.25f);
          break;
      }
    }
    Time::Advance(1 / 60.0);
    fx.Seen = state.range(0) == 1;
    for (auto _ : state) {
      fx.Step();
      benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(fx.LiveCount()) + " live bits");
  }
  Scene::Clear();
  Time::Reset();
}
BENCHMARK(BM_FxStepFullPool)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A busy frame's spawns on a full pool: every one takes over a live bit.
static void BM_FxBurstOnFullPool(benchmark::State& state) {
  Scene::Clear();
  Time::Reset();
  {
    Fx fx;
    for (int i = 0; i < Fx::Cap; ++i) fx.Glow({0, 0}, 1, Palette::Water, 1e6f, 0.8f);
    for (auto _ : state) fx.Burst({1, 1}, 1.2f, Palette::Helmets[1], 3, -1);
  }
  Scene::Clear();
}
BENCHMARK(BM_FxBurstOnFullPool);

}  // namespace sb
