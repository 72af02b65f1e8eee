// The drone: it flies over its member's target and rains on every fire beneath it,
// then drifts back to hover behind the duck's head. The drone body is one sprite node
// per member, made once and kept while the member holds the drone.
#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "model/tiers.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/fx.h"
#include "presentation/sfx.h"
#include "squad/shot_util.h"

namespace sb {

namespace {
constexpr int MaxDroneTicks = 6;  // damage ticks one frame may pay
constexpr float DroneStay = 0.25f;  // seconds the drone stays over a fire after a tick
}  // namespace

void Game::TickDrone(Member& m, FireImp* t, float interval, float dt) {
  if (!t || !t->Alive) return;
  const int major = Tiers::Major(m.Tier);
  const float fm = float(std::max(major, 0));
  m.DroneOnT = DroneStay;
  m.DroneFire = t->Handle;
  const Vec2 at = t->Pos;  // kept: the fire may go out during the ticks
  const float r = 1.25f + 0.15f * fm;
  const double dmg = ShotDamage(m.Tool, m.Tier);
  m.DroneTick -= dt;
  for (int n = 0; m.DroneTick <= 0 && n < MaxDroneTicks && interval > 0; ++n) {
    m.DroneTick += interval;
    HitArea(at, r, dmg, true, m.Tier);
  }
  if (_fx) {
    const float clock = float(Time::Now());
    const Color c = major >= Tiers::RainbowMajor ? HsvToRgb(shotutil::Frac(0.5 * clock), 0.5f, 1) : WaterTier(m.Tier);
    for (int i = 0; i < 2; ++i) {
      const Vec2 from = m.DronePos + Vec2((1 + 0.1f * fm) * Rand::Range(-0.35f, 0.35f), -0.25f);
      _fx->Rain(from, at + Rand::InsideUnitCircle() * (r * 0.8f), c, 0.22f + 0.03f * fm);
    }
    if (Rand::Value() < 0.15f) _fx->Ripple(at + Rand::InsideUnitCircle() * (r * 0.6f), 0.7f + 0.1f * fm, 0.45f);
  }
  if (_sfx && Rand::Value() < 0.05f) _sfx->PlayGap(Sfx::SprinklerTick, 0.2f, 0.15f, 0.1f, 1);
}

void Game::TickDrones(float dt) {
  const float clock = float(Time::Now());
  for (auto& m : _squadState._squad) {
    if (m.Tool != Tool::Drone) {
      if (m.Drone) {
        Scene::Destroy(m.Drone);
        m.Drone = nullptr;
      }
      m.DroneFire = {};
      continue;
    }
    const int mi = std::max(Tiers::Major(m.Tier), 0);
    shotutil::Name name;
    SpritePtr pic = Art::Load(name.Of("tool_drone_", mi, Tiers::Minor(m.Tier)));
    if (!pic) pic = Art::Load(name.Of("tool_drone_", mi));
    const SpritePtr& shown = pic ? pic : Art::Circle();
    if (!m.Drone || m.Drone->Destroyed()) {
      SpriteRenderer* sr = Art::Make("drone", shown, Color::White(), ShotRoot(), {}, {1, 1}, 22600);
      m.Drone = sr->Owner();
      m.DronePos = m.Pos + Vec2(0, 1.6f);
    }
    SpriteRenderer* sr = m.Drone->Sprite();
    if (sr && sr->Sprite != shown) sr->Sprite = shown;
    // Without its picture the drone is a round light in the tier's glow colour.
    if (sr) sr->Tint = pic ? Color::White() : GlowTier(m.Tier).WithAlpha(0.9f);

    m.DroneOnT -= dt;
    const FireImp* over = m.DroneOnT > 0 ? FireAt(m.DroneFire) : nullptr;
    if (over && !over->Alive) over = nullptr;
    // Between targets it hovers behind the duck's head.
    const Vec2 goal = over ? over->Pos + Vec2(0, 1.7f) : m.Pos + Vec2(-0.3f * m.Duck.Facing(), 1.75f);
    const Vec2 to = goal - m.DronePos;
    const float d = to.Magnitude(), step = (2 * d + 4) * dt;
    m.DronePos += d <= step ? to : to * (step / d);

    m.Drone->LocalPosition = Vec3(m.DronePos + Vec2(0, 0.07f * std::sin(4 * clock + m.SortSeed)));
    m.Drone->LocalRotation = std::clamp(-6 * (goal.x - m.DronePos.x), -14.f, 14.f);
    const float h = shown && shown->Size().y > 0 ? shown->Size().y : 1;
    const float k = (1.15f + 0.07f * float(mi)) / h;
    m.Drone->LocalScale = Vec3(k, k, 1);
  }
}

}  // namespace sb
