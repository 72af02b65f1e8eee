// How projectiles look: the water and glow colours of a tier, the special "vfx/"
// sprites with their fallbacks, the muzzle sparkle of starred items and the trails.
//
// Every special sprite may be missing; each look falls back to the tinted circle with
// its outline and glow that NewShot sets up, so a build without art still reads well.
#include <algorithm>

#include "core/game.h"
#include "model/tiers.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/fx.h"
#include "presentation/palette.h"
#include "squad/shot_util.h"

namespace sb {

using shotutil::Toward;

namespace {

void Show(SpriteRenderer* sr, bool on) {
  if (sr && sr->Owner()) sr->Owner()->SetActive(on);
}
void ScaleOf(SpriteRenderer* sr, float x, float y) {
  if (sr && sr->Owner()) sr->Owner()->LocalScale = Vec3(x, y, 1);
}
float MajorOf(int tier) { return float(std::max(Tiers::Major(tier), 0)); }

}  // namespace

Color Game::WaterTier(int t) {
  if (Tiers::Major(t) <= 0) return Toward(Palette::Water, Tiers::Color(1), 0.35f);
  return Toward(Palette::Water, Tiers::Color(t), 0.82f);
}

Color Game::GlowTier(int t) {
  if (Tiers::Major(t) <= 0) return Toward(Fx::WaterGlow, Tiers::Color(1), 0.4f);
  return Toward(Fx::WaterGlow, Tiers::Color(t), 0.8f);
}

Color Game::ShineTier(int t, float seed) {
  if (Tiers::Major(t) < Tiers::RainbowMajor) return GlowTier(t);
  return HsvToRgb(shotutil::Frac(Time::Now() * 0.5 + double(seed)), 0.75f, 1);
}

bool Game::ShapeGlow(Shot& s, std::string_view key, float a) {
  shotutil::Name n;
  SpritePtr g = Art::Load(n.Append(key, "_g"));
  if (!g || !s.Glow) return false;
  s.Glow->Sprite = std::move(g);
  s.Glow->Tint = ShineTier(s.Tier, Rand::Value()).WithAlpha(a);
  Show(s.Glow, true);
  ScaleOf(s.Glow, 1.5f, 1.5f);
  return true;
}

bool Game::Drop(Shot& s, float len) {
  SpritePtr drop = Fx::V("drop"), core = Fx::V("drop_core");
  if (!drop || !core || !s.Sr || !s.Edge || !s.Tr) return false;
  const float m = MajorOf(s.Tier);
  const Color shine = ShineTier(s.Tier, Rand::Value()).WithAlpha(1);
  s.Sr->Sprite = std::move(core);
  s.Sr->Tint = Color::White();
  s.Edge->Sprite = std::move(drop);
  s.Edge->Tint = shine;
  Show(s.Edge, true);
  ScaleOf(s.Edge, 1, 1);
  ShapeGlow(s, "vfx/drop", 0.5f + 0.05f * m);
  if (s.Glow) s.Glow->Tint = shine.WithAlpha(s.Glow->Tint.a);
  s.BaseSize = len;
  s.Stretch = 1;
  s.Tr->LocalScale = Vec3(len, len, 1);
  return true;
}

bool Game::Bolt(Shot& s, float len, Color tint, std::string_view key) {
  if (!s.Sr || !s.Tr) return false;
  SpritePtr sprite = key.empty() ? nullptr : Fx::V(key);
  if (sprite) tint = Color::White();  // the tool's own picture brings its own colours
  else sprite = Fx::V("bolt");
  if (!sprite) return false;
  const float m = MajorOf(s.Tier);
  s.Sr->Sprite = std::move(sprite);
  s.Sr->Tint = Toward(tint, Color::White(), 0.25f);
  Show(s.Edge, false);
  shotutil::Name n;
  if (!ShapeGlow(s, n.Join("vfx/", key), 0.5f + 0.06f * m)) {
    // Without a glow picture of its own, a bolt of a starred major glows softly.
    Show(s.Glow, m > 0);
    if (s.Glow && m > 0) {
      ScaleOf(s.Glow, 1.35f, 0.9f);
      s.Glow->Tint = GlowTier(s.Tier).WithAlpha(0.16f + 0.04f * m);
    }
  }
  s.BaseSize = len;
  s.Stretch = 1;
  s.Tr->LocalScale = Vec3(len, len, 1);
  return true;
}

void Game::Laser(Shot& s, float stretch) {
  if (!s.Sr) return;
  s.Sr->Sprite = Art::Streak();
  Show(s.Edge, false);
  s.Stretch = stretch;
  if (s.Glow) s.Glow->Tint.a *= 0.7f;
}

void Game::StarMuzzle(const Member& m, Vec2 muzzle, Vec2 dir) {
  const int stars = Tiers::Minor(m.Tier);
  if (!_fx || stars < 2 || Rand::Value() >= 0.6f) return;
  const float mj = MajorOf(m.Tier);
  const Color c = Tiers::Color(m.Tier);
  _fx->Sparkle(muzzle + dir * 0.15f, c, stars + 2, 0.07f + 0.012f * mj);
  if (stars < 3) return;
  _fx->Stars(muzzle + dir * 0.2f, 1, 0.22f + 0.03f * mj, c, 0.12f);
  _fx->Ripple(muzzle, 0.5f + 0.05f * mj, 0.35f);
}

void Game::Trails(const Shot& s) {
  if (!_fx) return;
  const int major = Tiers::Major(s.Tier);
  if (major <= 0) {
    _fx->Trail(s.Pos);
    return;
  }
  const float fm = float(major);
  const Color c = Tiers::Color(s.Tier);
  if (major >= 2 && !s.Small) _fx->MistTrail(s.Pos, 0.3f + 0.06f * fm);
  const int stars = Tiers::Minor(s.Tier);
  if (stars >= 2 && Rand::Value() < (s.Small ? 0.35f : 0.8f)) {
    // Sparkles ride beside the shot, off to one side of its flight.
    Vec2 off;
    if (s.Vel.SqrMagnitude() >= 0.01f) {
      const Vec2 u = s.Vel.Normalized();
      off = Vec2(-u.y, u.x) * 0.12f;
    }
    const float size = 0.09f + 0.015f * fm;
    _fx->Sparkle(s.Pos + off, c, 1, size);
    if (stars >= 3) {
      _fx->Sparkle(s.Pos - off, c, 1, size);
      if (Rand::Value() < 0.3f) _fx->Stars(s.Pos, 1, 0.18f + 0.03f * fm, c, 0.1f);
    }
  }
  if (s.Kind == Tool::Mortar || s.Kind == Tool::Balloon) _fx->MistTrail(s.Pos, 0.45f + 0.05f * fm);
}

}  // namespace sb
