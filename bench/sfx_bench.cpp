#include <benchmark/benchmark.h>

#include "platform/mixer.h"
#include "platform/store.h"
#include "presentation/sfx.h"

namespace sb {

// Every effect the sound service synthesises, on a thread of its own, at start-up
// (goal: well under 100 ms in all).
static void BM_SfxSynthesiseAll(benchmark::State& state) {
  for (auto _ : state) {
    for (int c = 0; c < Sfx::ClipCount; ++c) benchmark::DoNotOptimize(SynthesiseClip(Sfx::Clip(c)));
  }
  state.SetLabel("21 clips");
}
BENCHMARK(BM_SfxSynthesiseAll)->Unit(benchmark::kMillisecond);

// One pooled one-shot and one gap-limited hit, as a busy frame does many times.
static void BM_SfxPlay(benchmark::State& state) {
  Mixer mixer;
  KeyValueStore store;  // in memory
  Sfx sfx(store, mixer);
  for (auto _ : state) {
    sfx.Play(Sfx::GunHit, 0.35f, 0.15f, 1);
    sfx.PlayGap(Sfx::CupHit, 0.55f, 0.05f, 0.1f, 1);
    sfx.PlayCoin();
  }
}
BENCHMARK(BM_SfxPlay);

}  // namespace sb
