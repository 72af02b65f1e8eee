// Walking: steering around furniture, following a navigation path, keeping apart,
// and the squad's per-frame step while a floor is played.
#include <algorithm>
#include <cmath>

#include "base/config.h"
#include "core/game.h"
#include "model/nav.h"
#include "model/room.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace sb {

namespace {

Vec2 Rotated(Vec2 v, float degrees) {
  const float a = degrees * Deg2Rad, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

constexpr float ProbeAhead = 0.9f, ProbeRadius = 0.28f, BodyRadius = 0.3f;

}  // namespace

Vec2 Game::Steer(Member& m, Vec2 to, float dt) {
  const Vec2 dir = to.Normalized();
  if (_fire._room && dir.SqrMagnitude() > 0 && _fire._room->Blocked(m.Pos + dir * ProbeAhead, ProbeRadius)) {
    // Keep turning the same way for a moment, so a duck does not dither at a corner.
    if (m.SideT <= 0) m.Side = Rand::Value() < 0.5f ? 1.f : -1.f;
    m.SideT = 0.6f;
    for (float angle : {45.f, 90.f, 135.f})
      for (float sign : {m.Side, -m.Side}) {
        const Vec2 r = Rotated(dir, angle * sign);
        if (!_fire._room->Blocked(m.Pos + r * ProbeAhead, ProbeRadius)) {
          m.Side = sign;
          return r;
        }
      }
    // Boxed in: walk on and let Resolve push the duck back out.
    return dir;
  }
  m.SideT = std::max(0.f, m.SideT - dt);
  return dir;
}

Vec2 Game::PathDir(Member& m, Vec2 goal, float dt) {
  if (!_fire._room || !_fire._room->Nav) return Steer(m, goal - m.Pos, dt);
  m.PathT -= dt;
  if (m.PathT <= 0 || (goal - m.PathGoal).SqrMagnitude() > 0.36f) {
    _fire._room->Nav->Path(m.Pos, goal, m.Path);
    m.PathGoal = goal;
    m.PathI = 0;
    m.PathT = 0.4f;
  }
  // A waypoint counts as passed a little before it is reached, more so at speed.
  const float reach = PermSpeed() * Config::RunSpeed * ReplayMult() * dt * 1.6f + 0.3f;
  while (m.PathI < int(m.Path.size()) && (m.Path[size_t(m.PathI)] - m.Pos).SqrMagnitude() < reach * reach)
    ++m.PathI;
  if (m.Path.empty()) return Steer(m, goal - m.Pos, dt);
  const Vec2 aim = m.PathI < int(m.Path.size()) ? m.Path[size_t(m.PathI)] : goal;
  return (aim - m.Pos).Normalized();
}

void Game::Separate() {
  for (size_t i = 0; i < _squadState._squad.size(); ++i)
    for (size_t j = i + 1; j < _squadState._squad.size(); ++j) {
      Member &a = _squadState._squad[i], &b = _squadState._squad[j];
      const Vec2 d = b.Pos - a.Pos;
      const float dist = d.Magnitude();
      if (dist >= Config::Separation) continue;
      Vec2 n;
      if (dist <= 0.001f) {
        const float ang = Rand::Range(0.f, 2 * Pi);
        n = {std::cos(ang), std::sin(ang)};
      } else {
        n = d / dist;
      }
      const float push = 0.5f * (Config::Separation - dist);
      a.Pos -= n * push;
      b.Pos += n * push;
    }
}

FireImp* Game::NearestFire(Vec2 p, float r) const {
  // Of two equally near fires, the earlier in the list.
  return _fire._fires.NearestTo(p, r, [](const FireImp& f) { return f.Alive; });
}

void Game::TickSquad(float dt) {
  const bool joy = JoyActive();
  for (size_t i = 0; i < _squadState._squad.size(); ++i) {
    if (joy)
      JoyMove(_squadState._squad[i], i, dt);
    else
      MoveMember(_squadState._squad[i], i, dt);
  }
  Separate();
  for (auto& m : _squadState._squad) ActMember(m, joy, dt);
}

void Game::MoveMember(Member& m, size_t index, float dt) {
  m.Retarget -= dt;
  const float range = m.Info().Range;
  FireImp* t = FireAt(m.Target);
  const float keep = 1.6f * range;
  if (!(t && t->Alive && ((t->Pos - m.Pos).SqrMagnitude() <= keep * keep || m.Retarget > 0))) {
    t = PickTarget(m);
    m.Target = HandleOf(t);
    m.Retarget = 1;
  }
  m.Moving = false;
  if (!t) return;

  // Hysteresis: start walking beyond Range, stop a little inside it, so a duck at the
  // edge does not stutter.
  const float dist = Vec2::Distance(t->Pos, m.Pos);
  if (m.Chasing) {
    if (dist <= range - 0.25f) m.Chasing = false;
  } else if (dist > range) {
    m.Chasing = true;
  }
  if (!m.Chasing) return;

  const Vec2 step = PathDir(m, t->Pos, dt) * (WalkSpeed() * dt);
  m.Pos += step;
  m.Moving = true;
  const Vec2 look = step.SqrMagnitude() < 0.001f * 0.001f ? t->Pos - m.Pos : step;
  m.Duck.Aim(look.Normalized(), true);
}

void Game::ActMember(Member& m, bool joy, float dt) {
  if (_fire._room) m.Pos = _fire._room->Resolve(m.Pos, BodyRadius);

  // A duck that walks but hardly moves is wedged; after a moment it is lifted free.
  if (m.Moving && Vec2::Distance(m.Pos, m.LastPos) < dt * Config::RunSpeed * 0.25f) {
    m.StuckT += dt;
    if (m.StuckT > 0.8f && _fire._room && _fire._room->Nav) {
      m.Pos = _fire._room->Nav->Unstick(m.Pos);
      m.PathT = 0;
      m.StuckT = 0;
    }
  } else {
    m.StuckT = 0;
  }
  m.LastPos = m.Pos;
  if (m.DuckNode) m.DuckNode->SetPosition(Vec3(m.Pos));

  const float range = m.Info().Range;
  const float reach2 = 1.2f * range * range;
  FireImp* aim = FireAt(m.Target);
  const bool onTheMove = m.Moving && (joy || m.Tool == Tool::Extinguisher);
  if (onTheMove && !(aim && aim->Alive && (aim->Pos - m.Pos).SqrMagnitude() <= reach2))
    aim = NearestFire(m.Pos, std::sqrt(reach2));

  const bool works = aim && aim->Alive &&
                     (!m.Moving || (onTheMove && (aim->Pos - m.Pos).SqrMagnitude() <= reach2));
  if (works) {
    m.Duck.Face(aim->Pos.x - m.Pos.x);
    m.Duck.Aim((aim->Pos - m.Duck.Muzzle()).Normalized(), false);
    FireTool(m, aim, dt);
  } else {
    StopHose(m, true);
    m.ShotCd = std::max(0.f, m.ShotCd - dt);
  }
  m.Duck.Animate(dt, m.Moving);
}

void Game::JoyMove(Member& m, size_t index, float dt) {
  const Vec2 j = _squadState._steer.Normalized();
  Vec2 v;
  if (index == 0) {
    v = Steer(m, j, dt) * std::clamp(_squadState._steer.Magnitude() * 1.25f, 0.f, 1.f);
  } else if (!_squadState._squad.empty()) {
    // Followers fan out behind the leader: odd members to the right, even to the left.
    const float s = index % 2 == 1 ? 0.8f : -0.8f;
    const Vec2 point = _squadState._squad[0].Pos - j * 0.9f + Vec2(j.y, -j.x) * s;
    const float w = Vec2::Distance(point, m.Pos);
    if (w > 0.25f) v = PathDir(m, point, dt) * std::min(w / 0.7f, 1.2f);
  }
  m.Chasing = false;
  m.Moving = v.SqrMagnitude() > 0.01f;
  if (m.Moving) {
    m.Pos += v * (WalkSpeed() * dt);
    m.Duck.Aim(v.Normalized(), true);
  }

  const float reach = std::sqrt(1.2f) * m.Info().Range;
  const FireImp* t = FireAt(m.Target);
  if (!(t && t->Alive && (t->Pos - m.Pos).SqrMagnitude() <= reach * reach))
    m.Target = HandleOf(NearestFire(m.Pos, reach));
}

}  // namespace sb
