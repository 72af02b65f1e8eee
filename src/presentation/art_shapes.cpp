// The shape sprites drawn at run time, so the game has every picture it needs even
// with an empty asset folder: nine square shapes and the stretchable pill.
#include <cmath>

#include "presentation/art.h"

namespace sb {

namespace {

float Radius(float x, float y) { return std::sqrt(x * x + y * y); }
float Cube(float v) { return v * v * v; }

// A disc with a one-texel soft rim (32 texels from centre to edge).
float CircleAlpha(float x, float y) { return Clamp01(32 * (1 - Radius(x, y))); }
float SquareAlpha(float, float) { return 1; }
// Hard-edged, base along the bottom, apex at the top centre.
float TriangleAlpha(float x, float y) { return std::fabs(x) <= 1 - (y + 1) / 2 ? 1.f : 0.f; }
float RingAlpha(float x, float y) {
  float r = Radius(x, y);
  return Clamp01(32 * (1 - r)) * Clamp01(32 * (r - 0.78f));
}
float SoftAlpha(float x, float y) {
  float v = Clamp01(1 - Radius(x, y));
  return v * v;
}
// A gaussian that reaches exactly zero before the edge, so no square halo shows.
float GlowAlpha(float x, float y) {
  float r = Radius(x, y);
  return Clamp01(std::exp(-5 * r * r) - 0.007f) * Clamp01(4 * (1 - r));
}
float StreakAlpha(float x, float y) { return Clamp01(1 - x * x) * Cube(Clamp01(1 - std::fabs(y))); }
float BeamAlpha(float, float y) {
  float v = Clamp01(1 - std::fabs(y));
  return v * v;
}
// Two thin crossed spikes over a soft core: a four-pointed sparkle.
float StarAlpha(float x, float y) {
  float ax = std::fabs(x), ay = std::fabs(y);
  float vertical = (1 - ay) * Clamp01(1 - 9 * ax);
  float horizontal = (1 - ax) * Clamp01(1 - 9 * ay);
  return Clamp01(0.9f * (vertical + horizontal) + Cube(Clamp01(1 - Radius(x, y))));
}

constexpr int PillW = 64, PillH = 32;
constexpr float PillEnd = 16;  // radius of the round ends, in texels

}  // namespace

SpritePtr Art::Make(const AlphaFn& fn, int size) {
  if (size < 1 || !fn) return nullptr;
  auto tex = std::make_shared<Texture>(size, size);
  tex->Filter = FilterMode::Bilinear;
  tex->Wrap = WrapMode::Clamp;
  // Each texel is sampled at its centre; row 0 is the bottom row, so y grows upwards.
  for (int i = 0; i < size; ++i) {
    float y = 2 * (float(i) + 0.5f) / float(size) - 1;
    for (int j = 0; j < size; ++j) {
      float x = 2 * (float(j) + 0.5f) / float(size) - 1;
      tex->SetPixel(j, i, Color(1, 1, 1, fn(x, y)));
    }
  }
  return Sprite::Whole(std::move(tex), float(size));
}

const SpritePtr& Art::Shape(SpritePtr& slot, float (*fn)(float, float), int size, const char* name) {
  if (!slot) {
    slot = Make(fn, size);
    slot->Name = name;
    slot->Tex->Name = name;
  }
  return slot;
}

const SpritePtr& Art::Circle() { return Shape(_circle, CircleAlpha, Size, "circle"); }
const SpritePtr& Art::Square() { return Shape(_square, SquareAlpha, Size, "square"); }
const SpritePtr& Art::Triangle() { return Shape(_triangle, TriangleAlpha, Size, "triangle"); }
const SpritePtr& Art::Ring() { return Shape(_ring, RingAlpha, Size, "ring"); }
const SpritePtr& Art::Soft() { return Shape(_soft, SoftAlpha, Size, "soft"); }
// Twice the texels: a glow is drawn large and its falloff would show steps at 64.
const SpritePtr& Art::Glow() { return Shape(_glow, GlowAlpha, 128, "glow"); }
const SpritePtr& Art::Streak() { return Shape(_streak, StreakAlpha, Size, "streak"); }
const SpritePtr& Art::Beam() { return Shape(_beam, BeamAlpha, Size, "beam"); }
const SpritePtr& Art::Star() { return Shape(_star, StarAlpha, Size, "star"); }

SpritePtr Art::Pill(float radius) {
  // Pixels per unit is 16 / radius: a radius of zero or less has no size at all.
  if (!(radius > 0) || !std::isfinite(radius)) return nullptr;
  if (auto it = _pills.find(radius); it != _pills.end()) return it->second;
  if (!_pillTex) {
    _pillTex = std::make_shared<Texture>(PillW, PillH);
    _pillTex->Filter = FilterMode::Bilinear;
    _pillTex->Wrap = WrapMode::Clamp;
    _pillTex->Name = "pill";
    // Distance from the bar's spine (the middle row between the two end centres).
    for (int i = 0; i < PillH; ++i) {
      float a = float(i) + 0.5f - PillEnd;
      for (int j = 0; j < PillW; ++j) {
        float u = float(j) + 0.5f;
        float b = u - Clamp(u, PillEnd, PillW - PillEnd);
        _pillTex->SetPixel(j, i, Color(1, 1, 1, Clamp01(PillEnd - std::sqrt(a * a + b * b))));
      }
    }
  }
  // The borders keep the round ends round however far the middle is stretched.
  SpritePtr s = Sprite::Create(_pillTex, Rect(0, 0, PillW, PillH), {0.5f, 0.5f}, PillEnd / radius,
                               SpriteBorder{PillEnd, PillEnd, PillEnd, PillEnd});
  s->Name = "pill";
  _pills.emplace(radius, s);
  return s;
}

}  // namespace sb
