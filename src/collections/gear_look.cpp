// The look of equipped gear: each fairy floats beside its duck with its stat icon, and
// each ride sits under its duck, turning with it and bouncing while it runs. Without
// pictures a fairy is a glowing water drop with wings and a ride is a swim ring.
#include <cmath>

#include "core/game.h"
#include "model/tiers.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/fx.h"

namespace sb {

namespace {

// A fat swim ring seen from the side: the whole ring for its back half, and only its
// lower half for the front, so the duck sits inside it.
const SpritePtr& TubeShape(bool front) {
  static SpritePtr back, lower;
  SpritePtr& slot = front ? lower : back;
  if (!slot)
    slot = Art::Make([front](float x, float y) {
      const float r = std::sqrt(x * x + y * y);
      if (front && y > 0.05f) return 0.f;
      return Clamp01((1 - r) * 16) * Clamp01((r - 0.45f) * 16);
    });
  return slot;
}

void Gone(SpriteRenderer*& sr) {
  if (sr) Scene::Destroy(sr->Owner());
  sr = nullptr;
}

}  // namespace

void Game::RefreshGearVisuals() {
  for (int i = 0; i < 3; ++i) {
    const size_t s = size_t(i);
    const bool here = i < int(_squadState._squad.size()) && _squadState._squad[s].DuckNode;
    // Rides hang under ducks; the nodes of a duck not built for now are forgotten.
    if (i >= _gear._gearLookSquad || !here) {
      _gear._tubeSr[s] = _gear._tubeBack[s] = nullptr;
    }
    Gone(_gear._fairySr[s]);
    Gone(_gear._fairyItem[s]);
    Gone(_gear._tubeSr[s]);
    Gone(_gear._tubeBack[s]);
    if (!here) continue;
    const Member& m = _squadState._squad[s];
    if (const std::optional<Gear>& f = _gear._fairyOn[s]) {
      const int major = std::max(0, Tiers::Major(f->Tier));
      const float h = 0.42f + 0.03f * float(major);
      const Color c = Tiers::Color(f->Tier);
      SpritePtr sp = GearSprite(*f);
      const bool art = sp != nullptr;
      if (!art) sp = Art::Circle();
      const float k = h / std::max(0.01f, sp->Size().y);
      // Without its picture, a water drop that wears its tier colour as a star.
      _gear._fairySr[s] = Art::Make("fairy", sp, art ? Color::White() : Color(0.55f, 0.85f, 1, 1), nullptr,
                              Vec3(m.Pos + Vec2(-0.35f, 1.55f)), {k, k}, 23500);
      if (!art) {
        // The drop's wings and its shine, under the fairy node so they float with it.
        Node* n = _gear._fairySr[s]->Owner();
        const Color wing(0.85f, 0.95f, 1, 0.75f);
        Art::Make("wingL", Art::Circle(), wing, n, Vec3(-0.45f, 0.25f), {0.55f, 0.32f}, 23499)->Owner()->LocalRotation = 25;
        Art::Make("wingR", Art::Circle(), wing, n, Vec3(0.45f, 0.25f), {0.55f, 0.32f}, 23499)->Owner()->LocalRotation = -25;
        Art::Make("tip", Art::Triangle(), Color(0.55f, 0.85f, 1, 1), n, Vec3(0, 0.38f), {0.74f, 0.6f}, 23500);
        Art::Make("star", Art::Star(), c, n, Vec3(0, 0.72f), {0.5f, 0.5f}, 23501);
        Art::Make("shine", Art::Circle(), Color(1, 1, 1, 0.8f), n, Vec3(-0.15f, 0.18f), {0.22f, 0.22f}, 23501);
        Art::Make("eyeL", Art::Circle(), Color(0.1f, 0.1f, 0.15f, 1), n, Vec3(-0.1f, -0.02f), {0.09f, 0.12f}, 23501);
        Art::Make("eyeR", Art::Circle(), Color(0.1f, 0.1f, 0.15f, 1), n, Vec3(0.14f, -0.02f), {0.09f, 0.12f}, 23501);
      }
      if (const SpritePtr icon = StatIcon(*f)) {
        const float ki = 0.27f / std::max(0.01f, icon->Size().y);
        _gear._fairyItem[s] =
            Art::Make("fairyItem", icon, Color::White(), nullptr, Vec3(m.Pos), {ki, ki}, 23501);
      }
    }
    if (const std::optional<Gear>& t = _gear._tubeOn[s]) {
      SpritePtr sp = GearSprite(*t);
      const bool art = sp != nullptr;
      const Color c = Tiers::Color(t->Tier);
      _gear._tubeSr[s] = Art::Make("ride", art ? sp : TubeShape(true), art ? Color::White() : c, m.DuckNode,
                             Vec3(0, RideY), {1, 1}, 6);
      if (!art) {
        const Color back(c.r * 0.72f, c.g * 0.72f, c.b * 0.72f, 1);
        _gear._tubeBack[s] =
            Art::Make("rideBack", TubeShape(false), back, m.DuckNode, Vec3(0, RideY), {1, 1}, -1);
      }
      _gear._rideFlip[s] = 1;
    }
  }
  _gear._gearLookSquad = int(_squadState._squad.size());
}

void Game::TickGear(float dt) {
  if (int(_squadState._squad.size()) != _gear._gearLookSquad) {
    RefreshGearVisuals();
    for (int i = 0; i < int(_squadState._squad.size()); ++i) ApplySkin(i);
  }
  // Pets appear once there is a squad to follow, also after a restart.
  for (int s = 0; s < 2; ++s)
    if (!_pets._petActors[size_t(s)] && _pets._petOn[size_t(s)] >= 0 && !_squadState._squad.empty()) {
      RefreshPets();
      break;
    }
  const float udt = Time::Udt();
  for (Gear& g : _gear._gearBag)
    if (g.NewT > 0) g.NewT = std::max(0.f, g.NewT - udt);
  const float t = float(Time::Now());
  const float ease = Clamp01(1 - std::exp(-8 * dt));
  for (int i = 0; i < int(_squadState._squad.size()) && i < 3; ++i) {
    SpriteRenderer* sr = _gear._fairySr[size_t(i)];
    if (!sr) continue;
    const Member& m = _squadState._squad[size_t(i)];
    Node* n = sr->Owner();
    const Vec2 goal = m.Pos + Vec2(-0.35f * m.Duck.Facing(), 1.55f + 0.09f * std::sin(1.7f * float(i) + 2.6f * t));
    const Vec2 at = n->Position().XY() + (goal - n->Position().XY()) * ease;
    n->SetPosition(Vec3(at));
    n->LocalRotation = 8 * std::sin(1.9f * t + float(i));
    if (SpriteRenderer* icon = _gear._fairyItem[size_t(i)]) {
      icon->Owner()->SetPosition(Vec3(at + Vec2(0.2f, -0.1f)));
      const std::optional<Gear>& g = _gear._fairyOn[size_t(i)];
      icon->Owner()->LocalRotation = g && g->Stat == 1 ? 20 * std::sin(9 * t + float(i)) : 12 * std::sin(3 * t + float(i));
    }
    if (_fx && Rand::Value() < 0.04f && _gear._fairyOn[size_t(i)])
      _fx->Sparkle(at, Tiers::Color(_gear._fairyOn[size_t(i)]->Tier), 1, 0.05f);
  }
  TickRide(dt);
  TickPets(dt);
}

void Game::TickRide(float dt) {
  const float t = float(Time::Now());
  for (int i = 0; i < int(_squadState._squad.size()) && i < 3; ++i) {
    SpriteRenderer* sr = _gear._tubeSr[size_t(i)];
    if (!sr || !sr->Sprite) continue;
    const Member& m = _squadState._squad[size_t(i)];
    const float s = m.Duck.Facing() >= 0 ? 1.f : -1.f;
    float& f = _gear._rideFlip[size_t(i)];
    const float step = 8 * dt;
    f = std::fabs(s - f) <= step ? s : f + (s > f ? step : -step);
    if (std::fabs(f) < 0.12f) f = f < 0 ? -0.12f : 0.12f;
    const float p = 1.7f * float(i) + 16 * t;
    const bool moving = m.Moving;
    const float b = moving ? 0.05f * std::fabs(std::sin(p)) : 0;
    const float q = moving ? 0.025f * std::sin(2 * p) : 0;
    const float tilt = moving ? s * 3 * std::sin(p / 2) : 0;
    Node* n = sr->Owner();
    if (_gear._tubeBack[size_t(i)]) {
      // The swim ring: a flat oval around the waist, its back half behind the duck.
      const Vec3 scale{f * RideW, 0.55f * (1 + q), 1};
      const Vec3 pos{0, b + RideY, 0};
      for (Node* part : {n, _gear._tubeBack[size_t(i)]->Owner()}) {
        part->LocalScale = scale;
        part->LocalPosition = pos;
        part->LocalRotation = tilt;
      }
    } else {
      const float h = std::max(0.01f, sr->Sprite->Size().y);
      const float k = RideW / h;
      n->LocalScale = {f * k, k * (1 + q), 1};
      n->LocalPosition = {0, b + k * (1 + q) * h / 2 + RideBottom, 0};
      n->LocalRotation = tilt;
    }
    if (_fx && moving && Rand::Value() < 6 * dt) _fx->Mist(m.Pos + Vec2(-0.55f * s, -0.5f), 0.25f);
  }
}

}  // namespace sb
