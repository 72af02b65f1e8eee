// The extinguisher: a cone of powder in front of the duck that smothers every fire
// inside it at the tool's interval, and leaves a lingering cloud when it stops.
#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "model/tiers.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "presentation/fx.h"
#include "presentation/sfx.h"
#include "squad/shot_util.h"

namespace sb {

void Game::TickExt(Member& m, FireImp* t, float interval, float dt) {
  if (!t) return;
  if (!m.ExtOn) {
    m.ExtOn = true;
    if (_sfx) _sfx->ExtOn();
  }
  const int major = Tiers::Major(m.Tier);
  const float fm = float(std::max(major, 0)), s = Tiers::Size(m.Tier);
  const Vec2 muzzle = m.Duck.Muzzle();
  const Vec2 dir = (t->Pos - muzzle).Normalized();
  m.ExtRange = m.Info().Range + 0.6f + 0.2f * fm;
  m.ExtSpread = 26 + 5 * fm;
  m.ExtDir = dir;

  const Color c = shotutil::Toward(Color::White(), Tiers::Color(m.Tier),
                                   major < 1 ? 0.25f : Clamp01(0.5f + 0.07f * fm));
  if (_fx) {
    const int puffs = int(fm) / 2 + 1 + (Rand::Value() < 0.5f ? 1 : 0);
    for (int i = 0; i < puffs; ++i) _fx->Powder(muzzle, dir, 0.8f * m.ExtSpread, s * (0.75f + 0.08f * fm), c);
  }

  const double dmg = ShotDamage(m.Tool, m.Tier);
  const float r2 = m.ExtRange * m.ExtRange;
  // The cone that hits reaches 8 degrees past the drawn one.
  const float cosCone = std::cos((m.ExtSpread + 8) * Deg2Rad);
  m.HoseTick -= dt;
  while (m.HoseTick <= 0 && interval > 0) {
    m.HoseTick += interval;
    _fire._fires.Around(muzzle, m.ExtRange, _squadState._tmpFires, [&](const FireImp& f) {
      if (!f.Alive || f.Floor != _cycle._floor) return false;
      const Vec2 o = f.Pos - muzzle;
      const float d2 = o.SqrMagnitude();
      if (d2 > r2) return false;
      // Inside the cone when the angle to dir is small enough; a fire on the nozzle is in.
      return Vec2::Dot(o, dir) >= std::sqrt(d2) * cosCone;
    });
    for (size_t i = 0; i < _squadState._tmpFires.size(); ++i) {
      FireImp* f = _squadState._tmpFires[i];
      const Vec2 fp = f->Pos;
      Damage(f, dmg, true, m.Tier);
      if (!_fx) continue;
      if (Rand::Value() < 0.12f) _fx->Mist(fp, 0.45f * s);
      if (Rand::Value() < 0.05f + 0.02f * fm) {
        _fx->Burst(fp + Vec2(0, 0.2f), s * (0.55f + 0.08f * fm), Tiers::Color(m.Tier), int(fm), 2);
        _fx->Stars(fp, 1, 0.22f, Color::White(), 0.3f);
      }
    }
  }
  m.Duck.Recoil();
}

void Game::StopExt(Member& m) {
  if (!m.ExtOn) return;
  m.ExtOn = false;
  if (m.ExtRange > 0 && _fx)
    _fx->PowderLinger(m.Duck.Muzzle(), m.ExtDir, m.ExtRange, 0.8f * m.ExtSpread, 0.8f * Tiers::Size(m.Tier),
                      Tiers::Color(m.Tier));
  if (m.JetA && m.JetA->Owner()) m.JetA->Owner()->SetActive(false);
  if (m.JetB && m.JetB->Owner()) m.JetB->Owner()->SetActive(false);
  bool any = false;
  for (const auto& o : _squadState._squad) any |= o.ExtOn;
  if (!any && _sfx) _sfx->ExtOff();
}

}  // namespace sb
