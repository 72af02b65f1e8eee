// Water meeting fire: the impact bursts (drawn from sprites when the art exists, else
// built from glows, rings and droplets), the steam of a doused fire, and the cloud of
// steam and soot that the bigger tools leave behind.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/random.h"
#include "platform/scene.h"
#include "presentation/art.h"
#include "presentation/fx.h"
#include "presentation/palette.h"

namespace sb {

namespace {

float R(float a, float b) { return Rand::Range(a, b); }
int RoundEven(float v) { return int(std::nearbyint(v)); }
float Rgb(float a, float b, float t) { return a + (b - a) * t; }
// a's colour moved t of the way to b's, with its own alpha.
Color Mix(Color a, Color b, float t, float alpha) {
  return {Rgb(a.r, b.r, t), Rgb(a.g, b.g, t), Rgb(a.b, b.b, t), alpha};
}
constexpr Color White = Color::White();
constexpr Color DropEnd{0.8f, 0.95f, 1, 0};
constexpr int TopMajor = 5;

// "vfx/hit_<major><suffix>", through one reused buffer.
SpritePtr HitSprite(int major, std::string_view suffix) {
  static std::string key;
  key.assign("hit_");
  key.push_back(char('0' + std::clamp(major, 0, 9)));
  key.append(suffix);
  return Fx::V(key);
}

}  // namespace

void Fx::Steam(Vec2 pos, float size) {
  // Computed in float: Steam(0.1) is exactly half a puff and rounds to none.
  const int n = RoundEven(5.f * size);
  const SpritePtr steam = Art::Load("steam");
  const SpritePtr& s = steam ? steam : Art::Soft();
  for (int i = 0; i < n; ++i)
    Spawn(s, pos + Rand::InsideUnitCircle() * (0.25f * size), {R(-1.6f, 1.6f) * size, R(0.3f, 1) * size},
          R(0.35f, 0.55f), 0.45f * size, 1.2f * size, {1, 1, 1, 0.9f}, {0.92f, 0.95f, 1, 0}, 3, 0, OrderMist,
          false);
  // Plumes rise above the puffs, the later ones higher, faster and fainter.
  for (int k = 0; k <= n; ++k) {
    const float m = float(k) / float(std::max(n, 1));
    Spawn(s, pos + Vec2(R(-0.2f, 0.2f) * size, (0.1f + 0.3f * m) * size),
          {R(-0.35f, 0.35f) * size, (m + R(2.6f, 3.8f)) * size}, R(0.75f, 1.15f), 0.35f * size,
          (1.5f + m) * size, {1, 1, 1, 0.8f - 0.2f * m}, {0.9f, 0.93f, 1, 0}, 1.2f, 0, OrderPlume, false);
  }
}

void Fx::Burst(Vec2 pos, float size, Color tint, int major, int drops) {
  const int m = std::max(major, 0);
  if (V("splash")) {
    ArtBurst(pos, 1.15f * size, tint, m);
  } else {
    const Color k = Toward(WaterGlow, tint, m < 1 ? 0.4f : 0.8f);
    Spawn(Art::Glow(), pos, {}, 0.3f + 0.02f * float(m), 0.9f * size, 2 * size,
          {0.8f * k.r, 0.9f * k.g, k.b, 0.42f}, Gone(k), 0, 0, OrderBurstGlow, false);
    Spawn(Art::Ring(), pos, {}, 0.24f, 0.25f * size, 1.25f * size, {0.85f, 0.97f, 1, 0.9f}, Gone(k), 0, 0,
          OrderBurstRing, true);
    Glow(pos, 1.6f * size, k, 0.22f, 0.5f);
  }
  const int n = drops < 0 ? 2 * m + 4 : drops;
  const Color drop = Toward(Palette::Water, White, 0.25f);
  const float push = std::sqrt(size);
  for (int i = 0; i < n; ++i)
    Spawn(Art::Circle(), pos, AnyDir() * (R(2.5f, 5.5f) * push) + Vec2(0, 2), R(0.3f, 0.45f),
          0.11f + 0.05f * size, 0.02f, drop, DropEnd, 2.5f, -12, OrderBurstDrop, false);
  if (size >= 1.6f || m >= 2) Wash(pos, size, Shine(tint, m), m);
  if (m >= 2) SteamCloud(pos, size, tint, m);
  if (m >= TopMajor) Stars(pos, 3, 0.3f, tint, 0.5f * size);
}

void Fx::ArtBurst(Vec2 pos, float size, Color tint, int major) {
  const int m = std::clamp(major, 0, TopMajor);
  const float fm = float(m);
  if (const std::vector<SpritePtr>* pops = Pops(m)) {
    const float c = (1.05f + 0.04f * fm) * size;
    Bit* b = Spawn((*pops)[0], pos + Vec2(0, 0.1f * size), {}, 0.34f + 0.02f * fm, 0.85f * c, 1.15f * c,
                   White, {1, 1, 1, 0.75f}, 0, 0, OrderHit, false);
    if (!b) return;
    b->Frames = pops;
    if (Rand::Value() < 0.5f) b->Stretch = -1;
    Pose(*b);
    return;
  }
  const SpritePtr hit = HitSprite(m, "");
  SpritePtr s = hit;
  if (!s) s = V(m == TopMajor ? "rainbow" : m >= 3 ? "blast" : "splash");
  if (!s) return;
  const bool mirror = Rand::Value() < 0.5f;
  const float turn = R(-16, 16);
  const float life = 0.24f + 0.025f * fm;
  // The generic splash pictures are white; they take the tool's colour. Drawn hits
  // and the rainbow carry their own.
  Color c = White;
  if (m < TopMajor && !hit) c = Toward(White, tint, m <= 0 ? 0.3f : Clamp01(0.5f + 0.05f * fm));
  if (Bit* b = Spawn(s, pos + Vec2(0, 0.08f * size), {}, life, 0.45f * size, 1.2f * size, c, Gone(c), 0, 0,
                     OrderHit, false)) {
    b->Tr->LocalRotation = turn;
    if (mirror) b->Stretch = -1;
    Pose(*b);
  }
  if (const SpritePtr glow = HitSprite(m, "_g")) {
    const Color g = Shine(tint, m);
    if (Bit* b = Spawn(glow, pos + Vec2(0, 0.08f * size), {}, life * 1.25f, 0.675f * size, 1.875f * size,
                       g.WithAlpha(0.55f + 0.05f * fm), Gone(g), 0, 0, OrderHitGlow, true)) {
      b->Tr->LocalRotation = turn;
      if (mirror) b->Stretch = -1;
      Pose(*b);
    }
  }
}

void Fx::SteamCloud(Vec2 pos, float size, Color tint, int major) {
  const int m = std::max(major, 0);
  const int n = RoundEven(Clamp(size / 1.6f, 0.35f, 1.f) * float(2 * m + 6));
  const float e = m < 1 ? 0 : 0.45f;
  // White steam that greys as it cools and darkens into soot before it vanishes.
  const std::array<Color, 4> ramp = {Mix({0.85f, 0.95f, 1, 1}, tint, 0.25f, 0.9f),
                                     Color{0.8f, 0.86f, 0.93f, 0.8f},
                                     Mix({0.75f, 0.82f, 0.9f, 1}, tint, e, 0.7f), Gone(Soot)};
  for (int i = 0; i < n; ++i) {
    const Vec2 o = Rand::InsideUnitCircle() * (0.42f * size);
    const float q = std::min(R(0.08f, 0.18f) * size, 0.55f);
    Bit* b = Spawn(Art::Circle(), pos + o * 1.15f, {1.8f * o.x, 1.8f * o.y + R(0.2f, 0.8f)}, R(0.55f, 0.85f),
                   0.5f * q, 1.2f * q, ramp[0], ramp[3], 2.5f, 0.3f, OrderSteamCloud, false);
    if (!b) continue;
    b->Ramp = ramp;
    b->RampCount = 4;
  }
  const float push = std::sqrt(size);
  for (int i = 0; i < m - 3; ++i) {
    const Vec2 v = AnyDir() * (R(1.5f, 3.5f) * push);
    Spawn(Art::Circle(), pos + v * 0.1f, v, R(0.7f, 1.1f), R(0.05f, 0.1f) * size, 0.01f, Soot, Gone(Soot), 2,
          0, OrderSoot, false);
  }
}

}  // namespace sb
