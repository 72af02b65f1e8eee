// SDL's own primitives on its software renderer, one sprite shape at a time: the same
// tinted, alpha-blended quads drawn as geometry (two triangles each) or as texture
// copies (SDL_RenderCopyF, or SDL_RenderCopyExF when turned), so the backend can
// pick the cheaper path per renderer. No scene, no backend: SDL calls only.
//
// Arguments: quad size in pixels, turned (0 or 1), path (0 geometry, 1 copy), scaling
// (0 nearest, 1 linear).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/render_sdl.h"

namespace sb {
namespace {

constexpr int Width = 540, Height = 960, Quads = 200, TexSize = 64;

struct Quad {
  float X, Y, Angle;
  SDL_Color Tint;
};

struct PrimitiveStage {
  std::unique_ptr<OffscreenTarget> Target;
  SDL_Texture* Tex = nullptr;
  std::vector<Quad> List;

  PrimitiveStage() {
    Target = OffscreenTarget::Create(Width, Height);
    std::vector<uint8_t> px(size_t(TexSize) * TexSize * 4);
    for (int y = 0; y < TexSize; ++y)
      for (int x = 0; x < TexSize; ++x) {
        const float d = std::hypot(x - 31.5f, y - 31.5f) / 32;
        uint8_t* p = &px[(size_t(y) * TexSize + x) * 4];
        p[0] = 255, p[1] = 200, p[2] = 120, p[3] = uint8_t(std::fmax(0.f, std::fmin(1.f, 1.2f - d)) * 255);
      }
    Tex = SDL_CreateTexture(Target->Renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, TexSize,
                            TexSize);
    SDL_UpdateTexture(Tex, nullptr, px.data(), TexSize * 4);
    SDL_SetTextureBlendMode(Tex, SDL_BLENDMODE_BLEND);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> ux(0, Width), uy(0, Height), ua(0, 360);
    std::uniform_int_distribution<int> uc(128, 255);
    for (int i = 0; i < Quads; ++i)
      List.push_back({ux(rng), uy(rng), ua(rng),
                      {Uint8(uc(rng)), Uint8(uc(rng)), Uint8(uc(rng)), Uint8(uc(rng))}});
  }
  ~PrimitiveStage() { SDL_DestroyTexture(Tex); }

  void Geometry(float size, bool turned) {
    SDL_Vertex v[4];
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Quad& q : List) {
      const float a = turned ? q.Angle * 3.14159265f / 180 : 0, c = std::cos(a), s = std::sin(a), h = size / 2;
      for (int k = 0; k < 4; ++k) {
        const float lx = (uv[k][0] * 2 - 1) * h, ly = (uv[k][1] * 2 - 1) * h;
        v[k] = {{q.X + c * lx - s * ly, q.Y + s * lx + c * ly}, q.Tint, {uv[k][0], uv[k][1]}};
      }
      SDL_RenderGeometry(Target->Renderer(), Tex, v, 4, idx, 6);
    }
  }

  void Copy(float size, bool turned) {
    for (const Quad& q : List) {
      SDL_SetTextureColorMod(Tex, q.Tint.r, q.Tint.g, q.Tint.b);
      SDL_SetTextureAlphaMod(Tex, q.Tint.a);
      const SDL_FRect d{q.X - size / 2, q.Y - size / 2, size, size};
      if (turned)
        SDL_RenderCopyExF(Target->Renderer(), Tex, nullptr, &d, q.Angle, nullptr, SDL_FLIP_NONE);
      else
        SDL_RenderCopyF(Target->Renderer(), Tex, nullptr, &d);
    }
  }
};

void BM_SoftwareQuads(benchmark::State& state) {
  static PrimitiveStage stage;
  const float size = float(state.range(0));
  const bool turned = state.range(1) != 0, copy = state.range(2) != 0;
  SDL_SetTextureScaleMode(stage.Tex, state.range(3) ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_Renderer* r = stage.Target->Renderer();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 20, 20, 40, 255);
    SDL_RenderClear(r);
    if (copy)
      stage.Copy(size, turned);
    else
      stage.Geometry(size, turned);
    SDL_RenderFlush(r);
  }
  // Seconds per quad (shown with an SI prefix: 12.3u is 12.3 microseconds).
  state.counters["per_quad"] = benchmark::Counter(double(Quads) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SoftwareQuads)
    ->ArgNames({"px", "turned", "copy", "linear"})
    ->ArgsProduct({{24, 96, 384}, {0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sb
