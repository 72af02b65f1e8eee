// The scene backend against a hand-written SDL_RenderGeometry loop over the same quads.
//
// 3,000 sprites (rotated, tinted, four textures, normal and additive) on a 540 x 960
// software target. The raw loop submits exactly what the backend would: the same
// vertices in the same order, the same textures and the same blend switches, all
// computed before timing. The difference is the cost of the scene walk, the sort,
// the batching and the vertex building.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/material.h"
#include "platform/render_sdl.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace sb {
namespace {

constexpr int Width = 540, Height = 960, SpriteCount = 3000, TextureCount = 4, Kinds = 12;
constexpr float PixelsPerUnit = 64;  // 32-pixel textures: half a world unit

struct RawBatch {
  SDL_Texture* Tex;
  SDL_BlendMode Blend;
  int FirstVertex, VertexCount, FirstIndex, IndexCount;
};

struct Bench {
  std::unique_ptr<OffscreenTarget> Target;
  std::unique_ptr<RenderBackend> Backend;
  std::vector<TexturePtr> Textures;
  std::vector<SDL_Texture*> RawTextures;
  std::vector<SDL_Vertex> RawVerts;
  std::vector<int> RawIdx;
  std::vector<RawBatch> RawBatches;
  GuiDrawList Gui;

  Bench() {
    Screen::Set(Width, Height);
    Scene::Clear();
    Target = OffscreenTarget::Create(Width, Height);
    Backend = std::make_unique<RenderBackend>(Target->Renderer());
    Node* cam = Scene::Create("camera");
    cam->Tag = Camera::MainTag;
    cam->AddCamera()->Background = {0.1f, 0.1f, 0.2f, 1};

    // Soft round blobs in four colours.
    for (int t = 0; t < TextureCount; ++t) {
      auto tex = std::make_shared<Texture>(32, 32);
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          float d = std::hypot(x - 15.5f, y - 15.5f) / 16;
          tex->SetPixel(x, y,
                        {t == 0 ? 1.f : 0.4f, t == 1 ? 1.f : 0.5f, t >= 2 ? 1.f : 0.3f, Clamp01(1.2f - d)});
        }
      Textures.push_back(tex);
      SDL_Texture* raw =
          SDL_CreateTexture(Target->Renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 32, 32);
      SDL_UpdateTexture(raw, nullptr, tex->Pixels().data(), 32 * 4);
      SDL_SetTextureScaleMode(raw, SDL_ScaleModeLinear);
      RawTextures.push_back(raw);
    }

    struct Quad {
      int Kind, Index;
      Vec2 Pos;
      float Rot, Scale;
      Color Tint;
    };
    std::vector<Quad> quads;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> ux(-5.6f, 5.6f), uy(-10, 10), ur(0, 360), us(0.6f, 1.6f),
        uc(0.5f, 1);
    std::uniform_int_distribution<int> uk(0, Kinds - 1);
    for (int i = 0; i < SpriteCount; ++i) {
      Quad q{uk(rng), i, {ux(rng), uy(rng)}, ur(rng), us(rng), {uc(rng), uc(rng), uc(rng), uc(rng)}};
      quads.push_back(q);
      Node* n = Scene::Create("sprite");
      n->LocalPosition = Vec3(q.Pos);
      n->LocalRotation = q.Rot;
      n->LocalScale = {q.Scale, q.Scale, 1};
      SpriteRenderer* sr = n->AddSprite();
      sr->Sprite = Sprite::Whole(Textures[q.Kind % TextureCount], PixelsPerUnit);
      sr->Tint = q.Tint;
      sr->SortingOrder = q.Kind;  // each kind of effect has its own layer
      if (q.Kind % 3 == 0) sr->Mat = Material::Additive();
    }

    // The raw submission: sorted as the scene sorts (order, then creation), batched
    // where texture and blend repeat, vertices mapped exactly as the camera maps them.
    std::stable_sort(quads.begin(), quads.end(),
                     [](const Quad& a, const Quad& b) { return a.Kind < b.Kind; });
    const float ppu = Height / 20.f;  // orthographic half-height 10
    for (const Quad& q : quads) {
      SDL_Texture* tex = RawTextures[q.Kind % TextureCount];
      SDL_BlendMode blend = q.Kind % 3 == 0 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
      if (RawBatches.empty() || RawBatches.back().Tex != tex || RawBatches.back().Blend != blend)
        RawBatches.push_back({tex, blend, int(RawVerts.size()), 0, int(RawIdx.size()), 0});
      RawBatch& b = RawBatches.back();
      const float half = 0.25f * q.Scale, c = std::cos(q.Rot * Deg2Rad), s = std::sin(q.Rot * Deg2Rad);
      const SDL_Color col{Uint8(q.Tint.r * 255 + 0.5f), Uint8(q.Tint.g * 255 + 0.5f),
                          Uint8(q.Tint.b * 255 + 0.5f), Uint8(q.Tint.a * 255 + 0.5f)};
      const float corners[4][4] = {{-1, -1, 0, 0}, {1, -1, 1, 0}, {-1, 1, 0, 1}, {1, 1, 1, 1}};
      for (const auto& k : corners) {
        float lx = k[0] * half, ly = k[1] * half;
        float wx = q.Pos.x + c * lx - s * ly, wy = q.Pos.y + s * lx + c * ly;
        RawVerts.push_back(
            {{wx * ppu + Width * 0.5f, Height - (wy * ppu + Height * 0.5f)}, col, {k[2], k[3]}});
      }
      const int base = b.VertexCount;
      for (int i : {0, 1, 3, 0, 3, 2}) RawIdx.push_back(base + i);
      b.VertexCount += 4;
      b.IndexCount += 6;
    }
    Backend->RenderFrame(Gui);  // uploads the textures once
  }

  ~Bench() {
    Backend.reset();
    for (SDL_Texture* t : RawTextures) SDL_DestroyTexture(t);
    Scene::Clear();
  }

  void Ours() {
    Backend->RenderFrame(Gui);
    SDL_RenderFlush(Target->Renderer());
  }

  void Raw() {
    SDL_Renderer* r = Target->Renderer();
    SDL_SetRenderDrawColor(r, 26, 26, 51, 255);
    SDL_RenderClear(r);
    for (const RawBatch& b : RawBatches) {
      SDL_SetTextureBlendMode(b.Tex, b.Blend);
      SDL_RenderGeometry(r, b.Tex, &RawVerts[b.FirstVertex], b.VertexCount, &RawIdx[b.FirstIndex],
                         b.IndexCount);
    }
    SDL_RenderFlush(r);
  }
};

Bench& Shared() {
  static Bench b;
  return b;
}

// Both paths in every iteration, alternating, so drift in machine speed hits both alike.
void BM_RenderSceneVsRawGeometry(benchmark::State& state) {
  Bench& b = Shared();
  using Clock = std::chrono::steady_clock;
  double ours = 0, raw = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    b.Ours();
    auto t1 = Clock::now();
    b.Raw();
    auto t2 = Clock::now();
    ours += std::chrono::duration<double>(t1 - t0).count();
    raw += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = double(state.iterations());
  state.counters["ours_ms"] = ours / n * 1e3;
  state.counters["raw_ms"] = raw / n * 1e3;
  state.counters["ratio"] = raw > 0 ? ours / raw : 0;
  state.counters["draw_calls"] = b.Backend->Stats().DrawCalls;
  state.counters["raw_calls"] = double(b.RawBatches.size());
  state.counters["vertices"] = b.Backend->Stats().Vertices;
}
BENCHMARK(BM_RenderSceneVsRawGeometry)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The backend's own share: walk, sort, batch and build the vertices, no SDL drawing.
void BM_RenderSceneBuildOnly(benchmark::State& state) {
  Bench& b = Shared();
  for (auto _ : state) b.Backend->BuildFrame(b.Gui);
  b.Backend->SubmitFrame();
  state.counters["sprites"] = b.Backend->Stats().Sprites;
}
BENCHMARK(BM_RenderSceneBuildOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sb
