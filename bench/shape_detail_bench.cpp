// Making the finer copies of the shape sprites: the work a frame does the first time
// a shape is shown large on a 1080 x 2340 screen (the copies are kept afterwards).
//
// BM_ShapeLevel: one shape's copy at a given factor, made afresh each iteration.
// BM_BossFrameLevels: every copy the boss fight's first frame at 1080 x 2340 makes
// (seen in a run: disc x2 x4 x8, soft spot x2 x4 x8, glow x4, triangle x2 x4), with
// their bytes as a counter.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "platform/screen.h"
#include "platform/texture_detail.h"
#include "presentation/art.h"

namespace sb {
namespace {

const SpritePtr& ShapeOf(int i) {
  switch (i) {
    case 0: return Art::Circle();
    case 1: return Art::Soft();
    case 2: return Art::Glow();
    case 3: return Art::Triangle();
    default: return Art::Ring();
  }
}

// The pixels per base texel that asks a detail for exactly `factor`.
float AskFor(const TextureDetail& d, int factor) { return d.Limit * float(factor) * 0.99f; }

void BM_ShapeLevel(benchmark::State& state) {
  Screen::Set(1080, 2340);
  const SpritePtr& s = ShapeOf(int(state.range(0)));
  TextureDetail& d = *s->Tex->Detail;
  const int factor = int(state.range(1));
  for (auto _ : state) {
    d.Drop();
    benchmark::DoNotOptimize(&d.For(*s->Tex, AskFor(d, factor)));
  }
  d.Drop();
  state.SetLabel(s->Name + " " + std::to_string(s->Tex->Width() * factor) + " texels");
}
BENCHMARK(BM_ShapeLevel)
    ->Args({0, 8})
    ->Args({0, 16})
    ->Args({1, 8})
    ->Args({2, 4})
    ->Args({3, 4})
    ->Args({4, 16})
    ->Unit(benchmark::kMillisecond);

void BM_BossFrameLevels(benchmark::State& state) {
  Screen::Set(1080, 2340);
  const std::vector<std::pair<int, int>> made = {{0, 2}, {0, 4}, {0, 8}, {1, 2}, {1, 4},
                                                 {1, 8}, {2, 4}, {3, 2}, {3, 4}};
  size_t bytes = 0;
  for (auto _ : state) {
    for (int i = 0; i < 4; ++i) ShapeOf(i)->Tex->Detail->Drop();
    for (auto [shape, factor] : made) {
      const SpritePtr& s = ShapeOf(shape);
      benchmark::DoNotOptimize(&s->Tex->Detail->For(*s->Tex, AskFor(*s->Tex->Detail, factor)));
    }
    bytes = TextureDetail::BytesHeld();
  }
  for (int i = 0; i < 4; ++i) ShapeOf(i)->Tex->Detail->Drop();
  state.counters["MiB"] = double(bytes) / (1 << 20);
}
BENCHMARK(BM_BossFrameLevels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sb
