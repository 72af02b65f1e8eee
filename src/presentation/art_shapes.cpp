// The shape sprites drawn at run time, so the game has every picture it needs even
// with an empty asset folder: nine square shapes and the stretchable pill.
#include <cmath>
#include <cstdint>

#include "platform/texture_detail.h"
#include "presentation/art.h"

namespace sb {

namespace {

float Radius(float x, float y) { return std::sqrt(x * x + y * y); }
float Cube(float v) { return v * v * v; }

// Each shape is painted with n texels from its centre to its edge (32 at the usual 64).
// A hard rim is one texel wide at every resolution, and its middle stays where the
// 64-texel shape has it, so a finer copy is the same size, only sharper:
// Rim(32, d, mid) is exactly 32 * d, the 64-texel rim.
constexpr float Base = 32;
float Rim(float n, float d, float mid) { return Clamp01(Base * d + (n - Base) * (d - mid)); }

// A disc with a one-texel soft rim.
float CircleAlpha(float x, float y, float n) { return Rim(n, 1 - Radius(x, y), 0.5f / Base); }
float SquareAlpha(float, float, float) { return 1; }
// Hard-edged, base along the bottom, apex at the top centre.
float TriangleAlpha(float x, float y, float) { return std::fabs(x) <= 1 - (y + 1) / 2 ? 1.f : 0.f; }
float RingAlpha(float x, float y, float n) {
  float r = Radius(x, y);
  return Rim(n, 1 - r, 0.5f / Base) * Rim(n, r - 0.78f, 0.5f / Base);
}
float SoftAlpha(float x, float y, float) {
  float v = Clamp01(1 - Radius(x, y));
  return v * v;
}
// A gaussian that reaches exactly zero before the edge, so no square halo shows.
float GlowAlpha(float x, float y, float) {
  float r = Radius(x, y);
  return Clamp01(std::exp(-5 * r * r) - 0.007f) * Clamp01(4 * (1 - r));
}
float StreakAlpha(float x, float y, float) { return Clamp01(1 - x * x) * Cube(Clamp01(1 - std::fabs(y))); }
float BeamAlpha(float, float y, float) {
  float v = Clamp01(1 - std::fabs(y));
  return v * v;
}
// Two thin crossed spikes over a soft core: a four-pointed sparkle.
float StarAlpha(float x, float y, float) {
  float ax = std::fabs(x), ay = std::fabs(y);
  float vertical = (1 - ay) * Clamp01(1 - 9 * ax);
  float horizontal = (1 - ax) * Clamp01(1 - 9 * ay);
  return Clamp01(0.9f * (vertical + horizontal) + Cube(Clamp01(1 - Radius(x, y))));
}

// How far a shape's texel may be stretched before a finer copy is drawn instead, and
// how fine that copy may get. A hard rim needs about a texel per pixel; a soft falloff
// changes so little from texel to texel that two pixels a texel show no steps.
struct Sharpness {
  float Limit;  // output pixels per texel
  int MaxTexels;
};
constexpr Sharpness HardEdge{1.5f, 1024}, SoftEdge{2.f, 512};

constexpr int PillW = 64, PillH = 32;
constexpr float PillEnd = 16;  // radius of the round ends, in texels

// A white size x size texture with the alpha of fn.
template <class Fn>
TexturePtr Paint(const Fn& fn, int size) {
  auto tex = std::make_shared<Texture>(size, size);
  tex->Filter = FilterMode::Bilinear;
  tex->Wrap = WrapMode::Clamp;
  const float n = float(size) / 2;
  // Each texel is sampled at its centre; row 0 is the bottom row, so y grows upwards.
  for (int i = 0; i < size; ++i) {
    float y = 2 * (float(i) + 0.5f) / float(size) - 1;
    for (int j = 0; j < size; ++j) {
      float x = 2 * (float(j) + 0.5f) / float(size) - 1;
      tex->SetPixel(j, i, Color(1, 1, 1, fn(x, y, n)));
    }
  }
  return tex;
}

// A finer copy of a shape, made while a frame draws: every sharpened shape is the same
// mirrored left to right, so each row's right half is computed and copied across.
TexturePtr PaintMirrored(float (*fn)(float, float, float), int size) {
  auto tex = std::make_shared<Texture>(size, size);
  tex->Filter = FilterMode::Bilinear;
  tex->Wrap = WrapMode::Clamp;
  const float n = float(size) / 2;
  const int half = size / 2;
  uint8_t* px = tex->Pixels().data();
  for (int i = 0; i < size; ++i) {
    const float y = 2 * (float(i) + 0.5f) / float(size) - 1;
    uint8_t* row = px + size_t(i) * size_t(size) * 4;
    for (int j = half; j < size; ++j) {
      const float x = 2 * (float(j) + 0.5f) / float(size) - 1;
      const uint8_t a = uint8_t(Clamp01(fn(x, y, n)) * 255.f + 0.5f);
      uint8_t* right = row + size_t(j) * 4;
      uint8_t* left = row + size_t(size - 1 - j) * 4;
      right[0] = right[1] = right[2] = left[0] = left[1] = left[2] = 255;
      right[3] = left[3] = a;
    }
  }
  return tex;
}

// The pill at factor times its usual texels, its ends as round and as soft-rimmed.
TexturePtr PaintPill(int factor) {
  const int w = PillW * factor, h = PillH * factor;
  const float end = PillEnd * float(factor);
  // Half covered half a base texel inside the end's radius, as at the usual size.
  const float half = (PillEnd - 0.5f) * float(factor);
  auto tex = std::make_shared<Texture>(w, h);
  tex->Filter = FilterMode::Bilinear;
  tex->Wrap = WrapMode::Clamp;
  tex->Name = "pill";
  // Distance from the bar's spine (the middle row between the two end centres).
  for (int i = 0; i < h; ++i) {
    float a = float(i) + 0.5f - end;
    for (int j = 0; j < w; ++j) {
      float u = float(j) + 0.5f;
      float b = u - Clamp(u, end, float(w) - end);
      tex->SetPixel(j, i, Color(1, 1, 1, Clamp01(0.5f + half - std::sqrt(a * a + b * b))));
    }
  }
  return tex;
}

}  // namespace

SpritePtr Art::Make(const AlphaFn& fn, int size) {
  if (size < 1 || !fn) return nullptr;
  return Sprite::Whole(Paint([&fn](float x, float y, float) { return fn(x, y); }, size), float(size));
}

const SpritePtr& Art::Shape(SpritePtr& slot, ShapeFn fn, int size, const char* name, Edge edge) {
  if (!slot) {
    slot = Sprite::Whole(Paint(fn, size), float(size));
    slot->Name = name;
    slot->Tex->Name = name;
    if (edge != Edge::None) {
      const Sharpness sh = edge == Edge::Hard ? HardEdge : SoftEdge;
      slot->Tex->Detail = std::make_shared<TextureDetail>(
          [fn, size, name](int factor) {
            TexturePtr t = PaintMirrored(fn, size * factor);
            t->Name = name;
            return t;
          },
          sh.Limit, sh.MaxTexels / size);
    }
  }
  return slot;
}

const SpritePtr& Art::Circle() { return Shape(_circle, CircleAlpha, Size, "circle", Edge::Hard); }
// A plain square has no edge inside its texture: more texels would change nothing.
const SpritePtr& Art::Square() { return Shape(_square, SquareAlpha, Size, "square", Edge::None); }
const SpritePtr& Art::Triangle() { return Shape(_triangle, TriangleAlpha, Size, "triangle", Edge::Hard); }
const SpritePtr& Art::Ring() { return Shape(_ring, RingAlpha, Size, "ring", Edge::Hard); }
const SpritePtr& Art::Soft() { return Shape(_soft, SoftAlpha, Size, "soft", Edge::Soft); }
// Twice the texels: a glow is drawn large and its falloff would show steps at 64.
const SpritePtr& Art::Glow() { return Shape(_glow, GlowAlpha, 128, "glow", Edge::Soft); }
const SpritePtr& Art::Streak() { return Shape(_streak, StreakAlpha, Size, "streak", Edge::Soft); }
const SpritePtr& Art::Beam() { return Shape(_beam, BeamAlpha, Size, "beam", Edge::Soft); }
const SpritePtr& Art::Star() { return Shape(_star, StarAlpha, Size, "star", Edge::Soft); }

SpritePtr Art::Pill(float radius) {
  // Pixels per unit is 16 / radius: a radius of zero or less has no size at all.
  if (!(radius > 0) || !std::isfinite(radius)) return nullptr;
  if (auto it = _pills.find(radius); it != _pills.end()) return it->second;
  if (!_pillTex) {
    _pillTex = PaintPill(1);
    _pillTex->Detail = std::make_shared<TextureDetail>([](int factor) { return PaintPill(factor); },
                                                       HardEdge.Limit, HardEdge.MaxTexels / PillW);
  }
  // The borders keep the round ends round however far the middle is stretched.
  SpritePtr s = Sprite::Create(_pillTex, Rect(0, 0, PillW, PillH), {0.5f, 0.5f}, PillEnd / radius,
                               SpriteBorder{PillEnd, PillEnd, PillEnd, PillEnd});
  s->Name = "pill";
  _pills.emplace(radius, s);
  return s;
}

}  // namespace sb
