// The camera: where it rests, how it follows (critically damped), and the shake.
#include <algorithm>
#include <cmath>

#include "base/config.h"
#include "core/game.h"
#include "model/room.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace sb {

namespace {

// A critically damped spring towards target: smooth, no overshoot, frame-rate independent.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // Never pass the target.
  if ((target - current > 0.f) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0.f;
  }
  return out;
}

}  // namespace

Vec3 Game::CamTarget() const {
  Vec2 p;
  for (const auto& m : _squadState._squad) p += m.Pos;
  p = p / float(_squadState._squad.size() < 2 ? 1 : _squadState._squad.size());
  if (_display._camFollow >= 0 && _display._camFollow < int(_squadState._squad.size()))
    p = _squadState._squad[size_t(_display._camFollow)].Pos;
  if (const FireImp* boss = BossFire(); _bossState._boss && boss) {
    float k = _bossState._bossIntro > 0.35f ? 0.85f : 0.4f;
    p = p + (boss->Pos - p) * k;
  }
  // The crate is what the defence is about: the view leans towards it.
  if (_defence._defend) p = p + (_defence._defendGoal - p) * 0.5f;
  if (_display._camZoom > 0 && !_squadState._squad.empty())
    return {_squadState._squad[0].Pos.x, _squadState._squad[0].Pos.y + 0.6f, -10};

  const float w = _fire._room ? _fire._room->W : Config::RoomW;
  const float h = _fire._room ? _fire._room->H : Config::RoomH;
  const float halfW = (_cam ? _cam->Aspect() : 0.5625f) * Config::CamSize;
  float x = w <= 2 * halfW ? w / 2 : std::clamp(p.x, halfW - 0.4f, w - halfW + 0.4f);
  float y = p.y + (_bossState._boss ? -1.6f : 1.2f);
  if (y < 2.4f)
    y = 2.4f;
  else
    y = std::min(y, h - (_bossState._boss ? 2.5f : 0.5f));
  return {x, std::min(y, FightCeiling()), -10};
}

float Game::FightCeiling() const {
  // On tall screens the card row hides the bottom of a big room: the camera stays low
  // enough that every duck and the fire it works on stand above the cards.
  if (!_cam || _squadState._squad.empty() || _cam->OrthographicSize <= 0) return 1e9f;
  const float h = float(Screen::Height());
  const CanvasMap m = MapCanvas(Screen::Width(), Screen::Height(), Screen::SafeArea());
  const float cardsTop = m.Lower().Apply(Vec2(0, CanvasH - 286 - 24)).y;  // badges included
  const float below = (cardsTop - h / 2) * 2 * _cam->OrthographicSize / h;
  float lowest = 1e9f;
  for (const auto& mb : _squadState._squad) {
    lowest = std::min(lowest, mb.Pos.y);
    if (const FireImp* t = FireAt(mb.Target)) lowest = std::min(lowest, t->Pos.y);
  }
  // A fire's flames and a duck's feet reach about a unit below its spot.
  return lowest + below - 1;
}

Vec3 Game::ShakeOffset() {
  if (_display._shake <= 0) {
    _display._lastShake = {};
  } else {
    // The comfort setting weakens or stills every shake here, whatever raised it.
    float s = _display._shake / 48.f * Comfort::MotionScale();
    _display._lastShake = {Rand::Range(-s, s), Rand::Range(-s, s), 0};
  }
  return _display._lastShake;
}

void Game::SnapCamera() {
  if (!_cam) return;
  _display._camVel = {};
  _display._lastShake = {};
  _cam->Owner()->SetPosition(CamTarget());
}

void Game::TickCamera(float udt) {
  if (!_cam) return;
  Node* n = _cam->Owner();
  Vec3 pos = n->Position() - _display._lastShake;
  Vec3 target = CamTarget();
  pos.x = SmoothDamp(pos.x, target.x, _display._camVel.x, 0.35f, udt);
  pos.y = SmoothDamp(pos.y, target.y, _display._camVel.y, 0.35f, udt);
  pos.z = target.z;
  _display._shake = std::max(0.f, _display._shake - 30 * udt);
  n->SetPosition(pos + ShakeOffset());
}

}  // namespace sb
