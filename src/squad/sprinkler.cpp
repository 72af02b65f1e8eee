// The sprinkler: the duck spins and sprays flattened rings of droplets all around it.
// Rings come every 0.03 s whatever the spray speed, so a faster spray makes each
// droplet stronger rather than more numerous; droplets pierce and hit each fire once.
#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "model/tiers.h"
#include "platform/random.h"
#include "platform/time.h"
#include "presentation/sfx.h"
#include "squad/shot_util.h"

namespace sb {

namespace {
constexpr float RingGap = 0.03f;  // seconds between two rings
constexpr int MaxRings = 6;       // rings one frame may pay
}  // namespace

void Game::TickSprinkler(Member& m, float interval, float dt) {
  const int major = Tiers::Major(m.Tier);
  const int mi = std::max(major, 0);
  const float fm = float(mi), s = Tiers::Size(m.Tier);
  m.HoseTick -= dt;
  m.SprinklerAngle += 620 * dt;
  const int c = std::min(mi / 2, 2) + 2;
  const double dmg = interval > 0 ? ShotDamage(m.Tool, m.Tier) * 0.09 / (double(c) * interval) : 0;
  const Vec2 muzzle = m.Duck.Muzzle();
  const float clock = float(Time::Now());
  for (int ring = 0; m.HoseTick <= 0 && ring < MaxRings; ++ring) {
    m.HoseTick += RingGap;
    _squadState._emitTool = Tool::Sprinkler;
    for (int j = 0; j < c; ++j) {
      const float th = (m.SprinklerAngle + 360 * float(j) / float(c)) * Deg2Rad;
      const Vec2 u(std::cos(th), 0.8f * std::sin(th));  // a ring flattened by the floor's tilt
      const Color col = major >= Tiers::RainbowMajor ? HsvToRgb(shotutil::Frac(0.25 * j + 0.5 * clock), 0.6f, 1)
                                                     : WaterTier(m.Tier);
      Shot& d = NewShot(ShotMode::Free, muzzle + u * 0.15f, col, s * (0.17f + 0.03f * fm), m.Tier);
      d.Vel = u * (7 + 0.4f * fm);
      d.Curl = -330;
      d.Small = true;
      d.MaxLife = 0.45f + 0.03f * fm;
      d.Radius = 0.42f * s;
      d.Dmg = dmg;
      if (!Drop(d, 0.38f + 0.05f * fm) && d.Edge) d.Edge->Tint = Color(0.4f * col.r, 0.45f * col.g, 0.55f * col.b, 0.9f);
    }
  }
  if (_sfx && Rand::Value() < 0.15f) _sfx->PlayGap(Sfx::SprinklerTick, 0.22f, 0.12f, 0.1f, 1);
  m.Duck.Recoil();
}

}  // namespace sb
