// Which fire a duck attacks, the spatial queries behind that choice, and how often a
// tool fires.
#include <algorithm>
#include <cmath>

#include "base/config.h"
#include "core/game.h"
#include "model/tiers.h"
#include "model/tools.h"
#include "platform/time.h"
#include "presentation/fx.h"

namespace sb {

int Game::Neighbors(const FireImp& f, float r) const {
  const float r2 = r * r;
  return _fire._fires.CountAround(f.Pos, r, [&](const FireImp& g) {
    return &g != &f && g.Alive && (g.Pos - f.Pos).SqrMagnitude() <= r2;
  });
}

int Game::OnLine(Vec2 from, const FireImp& f, float len, float width) const {
  // With f on top of `from` there is no line: counting every fire would make a duck
  // standing in a fire believe it lines up the whole floor.
  const Vec2 u = (f.Pos - from).Normalized();
  if (u.SqrMagnitude() == 0) return 0;
  // u is a unit: every fire on the strip lies within len + width of `from`.
  return _fire._fires.CountAround(from, len + width, [&](const FireImp& g) {
    if (&g == &f || !g.Alive) return false;
    const Vec2 w = g.Pos - from;
    const float along = Vec2::Dot(w, u);
    if (along < 0 || along > len) return false;
    return std::fabs(w.x * u.y - w.y * u.x) <= width;
  });
}

FireImp* Game::FirstFireNear(Vec2 p, float r, const std::vector<FireHandle>* skip) const {
  return _fire._fires.FirstNear(p, r, [&](const FireImp& f) {
    return f.Alive && f.Floor == _cycle._floor &&
           !(skip && std::find(skip->begin(), skip->end(), f.Handle) != skip->end());
  });
}

FireImp* Game::PickTarget(const Member& m) {
  _squadState._nearKeys.clear();
  for (size_t i = 0; i < _fire._fires.size(); ++i)
    if (_fire._fires[i]->Alive)
      _squadState._nearKeys.emplace_back((_fire._fires[i]->Pos - m.Pos).SqrMagnitude(), uint32_t(i));
  if (_squadState._nearKeys.empty()) return nullptr;
  // Nearest first; equal distances keep list order, so the choice is reproducible.
  const bool rally = _squadState._rallyT > 0;
  const size_t keep = std::min(_squadState._nearKeys.size(), size_t(rally ? NearKeepRally : NearKeep));
  std::partial_sort(_squadState._nearKeys.begin(), _squadState._nearKeys.begin() + long(keep),
                    _squadState._nearKeys.end());
  _squadState._near.clear();
  for (size_t i = 0; i < keep; ++i)
    _squadState._near.push_back(_fire._fires[_squadState._nearKeys[i].second].get());

  const bool leader = !_squadState._squad.empty() && &m == &_squadState._squad[0];
  const Aim aim = m.Info().Aim;
  FireImp* best = nullptr;
  float bestScore = 0;
  for (size_t i = 0; i < _squadState._near.size(); ++i) {
    FireImp* f = _squadState._near[i];
    float s = std::sqrt(_squadState._nearKeys[i].first);
    switch (aim) {
      case Aim::Nearest: break;
      case Aim::Cluster: s -= 0.35f * float(Neighbors(*f, 1.9f)); break;
      case Aim::Line: s -= 0.3f * float(OnLine(m.Pos, *f, 6, 0.6f)); break;
      case Aim::Center: s -= 0.25f * float(Neighbors(*f, 2)); break;
      case Aim::Biggest:
        if (f->Big) s -= 3;
        break;
    }
    // Spread out over the floor rather than all spraying one fire.
    for (const auto& o : _squadState._squad)
      if (&o != &m && o.Target == f->Handle) s += 1.2f;
    // Work from the front and the left, so the squad sweeps the room in one direction.
    s += 0.9f * std::max(0.f, m.Pos.y - f->Pos.y) + 0.35f * std::max(0.f, m.Pos.x - f->Pos.x);
    if (!leader && !_squadState._squad.empty())
      s += 1.6f * std::max(0.f, Vec2::Distance(_squadState._squad[0].Pos, f->Pos) - 2.6f);
    if (rally) s -= 1.4f * Vec2::Dot(f->Pos - m.Pos, _squadState._rallyDir);
    if (!best || s < bestScore) {
      best = f;
      bestScore = s;
    }
  }
  return best;
}

float Game::EffectiveSpray(float raw) {
  if (raw <= SpraySoft) return raw;
  return std::min(SprayCap, SpraySoft * std::sqrt(raw / SpraySoft));
}

float Game::ShotInterval(Tool tool, int tier, float spray) {
  return Tools::Get(tool).Interval * Tiers::IntervalMult(tier) / (spray * Config::BaseTempo);
}

double Game::ShotDamage(Tool tool, int tier) const {
  return Power() * double(Tools::Get(tool).DamageMult) * Tiers::DamageMult(tier);
}

void Game::PayShots(Member& m, FireImp* t, float interval) {
  // After a hitch the debt is paid a few shots per frame instead of all at once.
  for (int n = 0; m.ShotCd <= 0 && n < MaxShotsPerFrame; ++n) {
    m.ShotCd += interval;
    Emit(m, t);
  }
}

void Game::FireTool(Member& m, FireImp* t, float dt) {
  SB_ASSERT_MSG(t && FireAt(t->Handle) == t, "a duck works on a fire of the floor's table");
  // Equip and SetTool repair what a save or the command line brings.
  SB_ASSERT_MSG(Tools::IsValid(m.Tool) && m.Tier >= 0 && m.Tier <= Tiers::Max,
                "a member's tool and tier index their tables");
  const float spray = EffectiveSpray(SpraySpeedRaw());
  // A spray speed of zero (a damaged level) would make the interval infinite: no shots.
  if (!(spray > 0)) return;
  const float interval = ShotInterval(m.Tool, m.Tier, spray);
  switch (m.Tool) {
    case Tool::Extinguisher:
      StopHose(m, false);
      TickExt(m, t, interval, dt);
      return;
    case Tool::Hose: TickHose(m, t, interval, dt); return;
    case Tool::Sprinkler:
      StopHose(m, false);
      TickSprinkler(m, interval, dt);
      return;
    case Tool::Drone:
      StopHose(m, false);
      TickDrone(m, t, interval, dt);
      return;
    default: break;
  }
  StopHose(m, false);
  m.ShotCd -= dt;
  if (m.Tool == Tool::Cannon) ShowCharge(m, 1 - std::clamp(m.ShotCd / interval, 0.f, 1.f));
  const int major = Tiers::Major(m.Tier);
  if (m.Tool == Tool::Balloon && (major == 4 || major == 5) && _fx) {
    // Orbs gather over the duck as the throw comes near.
    const int n = int(std::floor(std::clamp(1 - m.ShotCd / 0.6f, 0.f, 1.f) * 6.99f));
    const float clock = float(Time::Now());
    for (int i = 0; i < n; ++i) {
      const float fi = float(i);
      const Vec2 p(m.Pos.x + 0.18f * std::sin(2.1f * fi + 3 * clock), m.Pos.y + 1.3f + 0.2f * fi);
      _fx->Glow(p, 0.42f, GlowTier(m.Tier), 0.05f, 0.9f);
    }
  }
  PayShots(m, t, interval);
}

}  // namespace sb
