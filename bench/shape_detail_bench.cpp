// Making the finer copies of the shape sprites: the work a frame does the first time
// a shape is shown large on a 1080 x 2340 screen (the copies are kept afterwards).
//
// BM_ShapeLevel: one shape's copy at a given factor, made afresh each iteration.
// BM_BossFrameLevels: every copy the boss fight's first frame at 1080 x 2340 makes
// (seen in a run: disc x2 x4 x8, soft spot x2 x4 x8, glow x4, triangle x2 x4), with
// their bytes as a counter.
// BM_BigShapesDrawn/fine: the boss's big shapes (three discs 700 pixels across, three
// soft spots, the heat glow past the corner) drawn at 1080 x 2340 by SDL's software
// renderer from their finer copies (1) or from the usual textures (0): what the
// sharper picture costs each frame once the copies exist.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/camera.h"
#include "platform/gui_draw.h"
#include "platform/render_sdl.h"
#include "platform/scene.h"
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

// The same picture with no finer copies.
SpritePtr Coarse(const SpritePtr& s) {
  auto tex = std::make_shared<Texture>(s->Tex->Width(), s->Tex->Height());
  tex->Pixels() = s->Tex->Pixels();
  return Sprite::Create(tex, s->Region, s->Pivot, s->PixelsPerUnit, s->Border);
}

void BM_BigShapesDrawn(benchmark::State& state) {
  Screen::Set(1080, 2340);
  Scene::Clear();
  auto target = OffscreenTarget::Create(1080, 2340);
  auto backend = std::make_unique<RenderBackend>(target->Renderer());
  Node* cam = Scene::Create("camera");
  cam->Tag = Camera::MainTag;
  cam->AddCamera()->OrthographicSize = 11.7f;  // 100 pixels per unit
  const bool fine = state.range(0) != 0;
  auto pick = [fine](const SpritePtr& s) { return fine ? s : Coarse(s); };
  for (int i = 0; i < 3; ++i) {
    Art::Make("disc", pick(Art::Circle()), Color(0.6f, 0.5f, 0.7f, 1), nullptr, Vec3(-2.f + 2 * i, 3), {7, 6}, 0);
    Art::Make("soft", pick(Art::Soft()), Color(1, 0.5f, 0.2f, 0.5f), nullptr, Vec3(0, -2.f + i), {9, 3}, 1);
  }
  Art::Make("heat", pick(Art::Glow()), Color(1, 0.55f, 0.2f, 0.45f), nullptr, Vec3(0.8f, 5.6f), {15, 12}, 2);
  GuiDrawList gui;
  backend->RenderFrame(gui);  // makes the copies and uploads everything
  for (auto _ : state) {
    backend->RenderFrame(gui);
    SDL_RenderFlush(target->Renderer());
  }
  backend.reset();
  Scene::Clear();
  Art::Reset();
}
BENCHMARK(BM_BigShapesDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sb
