// The duck in motion: aiming and recoil, the walk bounce, squash and lean of the body,
// the pose of the held tool, the trailing hose, and the world points shots leave from.
#include <algorithm>
#include <cmath>

#include "model/tiers.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "presentation/duck.h"
#include "presentation/world.h"

namespace sb {

namespace {

constexpr float TwoPi = 2 * Pi;

// a wrapped into -180..180 degrees.
float WrapAngle(float a) {
  a = std::fmod(a + 180.f, 360.f);
  if (a < 0) a += 360.f;
  return a - 180.f;
}

// A critically damped spring from current towards target, without a speed limit. A
// frame of no time (the hit-stop) leaves both the value and its speed as they are.
float SmoothDamp(float current, float target, float& vel, float smoothTime, float dt) {
  if (dt <= 0) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (vel + omega * change) * dt;
  vel = (vel - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    vel = 0;
  }
  return out;
}

float Approach(float from, float to, float rate, float dt) {
  return from + (to - from) * Clamp01(1 - std::exp(-rate * dt));
}

}  // namespace

Vec2 Duck::RootPos() const { return _root.Ptr ? _root.Ptr->Position().XY() : Vec2(); }

void Duck::Aim(Vec2 dir, bool setFacing) {
  // A direction this short (or not a number at all) says nothing: the old aim stays.
  if (!(dir.SqrMagnitude() >= 0.0001f)) return;
  _aim = dir.Normalized();
  if (setFacing && std::fabs(_aim.x) > 0.25f) _facing = _aim.x > 0 ? 1.f : -1.f;
}

void Duck::Recoil() {
  _sinceShot = 0;
  _recoil = 1;
  _pose = 1;
  if (_tool == Tool::Cup) _hop = 1;
}

Vec2 Duck::Hand() const {
  const Vec2 at = RootPos();
  if (_frames) return at + Vec2(_facing * (_hand.x - 0.05f), _hand.y - 0.47f + _lift) * _depth;
  return at + Vec2(0.3f * _facing, -0.05f) * _depth;
}

Vec2 Duck::PropAnchor() const {
  const Vec2 hand = Hand();
  if (_tool != Tool::Cannon) return hand;
  // The cannon rests on the shoulder, a little behind and above the hand.
  return hand + Vec2(_facing * (_frames ? -0.18f : -0.12f), _frames ? 0.12f : 0.25f) * _depth;
}

Vec2 Duck::Muzzle() const {
  if (!_root.Ptr) return {};
  const Vec2 a = PropAnchor();
  const float s = _propScale;
  switch (_tool) {
    case Tool::Extinguisher:
      return a + _aim * (0.32f * s) + Vec2(0, 0.15f);
    case Tool::WaterGun:
    case Tool::Foam:
      return a + _aim * (0.45f * s);
    case Tool::Balloon:
      return a + Vec2(0, 0.1f);
    case Tool::Hose:
      return a + _aim * (0.38f * s);
    case Tool::Cannon:
      return a + _aim * (0.72f * s);
    case Tool::Sprinkler:
      return _hatSpin->Position().XY();
    case Tool::Mortar: {
      const Vec2 p = _prop ? _prop->Position().XY() : a;
      return p + Vec2(0.42f * _facing, 0.38f) * (s * _depth);
    }
    case Tool::Drone:
      return Hand() + _aim * 0.45f;
    default:
      return a + Vec2(0.15f * _facing, 0.2f);
  }
}

void Duck::Animate(float dt, bool walking) {
  if (!_root.Ptr) return;
  const ToolLook& look = LookOf(_tool);
  const Vec2 at = RootPos();

  // Sorting: nearer the front on top, and never a tie between two ducks.
  _group->SortingOrder = SortOffset + (World::Order(at.y) - 5000) / 4 + 23000;
  AnimateTier(dt);

  _recoil = std::max(0.f, _recoil - look.RecoilDecay * dt);
  _hop = std::max(0.f, _hop - 5 * dt);
  _pose = std::max(0.f, _pose - 3 * dt);
  // The walk phase only feeds sines of whole turns and a quarter-turn frame count, so it
  // is kept within one turn and never loses precision on a long walk.
  if (walking) _bob = std::fmod(_bob + 16 * dt * look.Tempo, TwoPi);
  _walking = walking;
  _depth = World::Depth(at.y);
  _root.Ptr->LocalScale = {_depth, _depth, 1};

  _sinceShot += dt;
  _idleT += dt;
  _blinkT -= dt;
  _cheer = std::max(0.f, _cheer - dt);
  _pop = std::max(0.f, _pop - 7 * dt);

  float g = walking ? std::fabs(std::sin(_bob)) * (_frames ? 0.03f : 0.1f) : 0.f;
  float hopLift = 0.22f * std::sin(Pi * _hop);
  if (_cheer > 0) hopLift += 0.3f * std::fabs(std::sin(7 * _cheer)) * Clamp01(2 * _cheer);

  const Vec2 offset = -_aim * (_recoil * look.BodyKick);

  float tilt = 0, wing = 0, jitter = 0;
  switch (_tool) {
    case Tool::Extinguisher:
      tilt = -8 * _pose;
      if (_pose > 0.3f) jitter = Rand::Range(-0.01f, 0.01f);
      break;
    case Tool::WaterGun:
      if (_pose > 0.1f) jitter = Rand::Range(-0.015f, 0.015f);
      break;
    case Tool::Balloon:
      wing = 110 * std::sin(Pi * _pose);
      break;
    case Tool::Hose:
      tilt = walking ? 0.f : 10.f;
      wing = 25;
      break;
    case Tool::Cannon:
      tilt = 16 * _recoil;
      break;
    case Tool::Foam:
      tilt = 8 * _pose;
      break;
    case Tool::Sprinkler:
      _spin = std::fmod(_spin + 900 * dt, 360.f);
      break;
    default:
      break;
  }
  float squash = 1 + _recoil * look.Squash;

  if (_frames) {
    PickFrame(dt, walking);
    squash = 1 + (squash - 1) / 2;
    tilt /= 2;
  }

  float lean = 0;
  if (walking) {
    switch (_tool) {
      case Tool::Cup:
        lean = -3;
        break;
      case Tool::Extinguisher:
        lean = 6 * std::sin(_bob) - 3;
        break;
      case Tool::WaterGun:
        lean = -9;
        break;
      case Tool::Hose:
        lean = -6;
        break;
      case Tool::Cannon:
        lean = 7;
        break;
      case Tool::Foam:
      case Tool::Sprinkler:
        lean = -4;
        break;
      default:
        break;
    }
  }
  _carryLean = Approach(_carryLean, lean, 12, dt);
  float aimLean = 0;
  if (!walking && _sinceShot < 0.6f)
    aimLean = Clamp(0.35f * std::atan2(_aim.y, std::fabs(_aim.x) + 0.0001f) * Rad2Deg, -16.f, 16.f);
  _aimLean = Approach(_aimLean, aimLean, 10, dt);

  if (walking && _tool == Tool::Balloon) g *= 2.2f;
  _lift = hopLift + g;

  const float w = 0.07f * std::sin(Pi * _pop);
  _body->LocalPosition = {offset.x + jitter, offset.y + _lift, 0};
  _body->LocalScale = {(1 + w) * squash * _facing, (1 - w) / squash, 1};
  _body->LocalRotation = (tilt + _carryLean + _aimLean) * _facing;

  _wing->LocalRotation = wing;
  _hatSpin->LocalRotation = _spin;
  if (_hatArt) _hatArt->Owner()->LocalScale = {_hatBase * std::cos(_spin * Deg2Rad), _hatBase, 1};

  if (_frames) {
    const bool squint = walking || (_tool == Tool::Cannon && _recoil > 0.15f);
    ShowEyes(squint ? _eyeSquint : (_tool == Tool::Sprinkler ? _eyeHappy : _eyeOpen));
  } else {
    ShapeFace(dt, walking);
  }

  const float c = walking ? 0.08f * std::sin(_bob) : 0.f;
  _footL->LocalPosition = {c - 0.12f, -0.42f, 0};
  _footR->LocalPosition = {0.12f - c, -0.42f, 0};

  PoseProp(dt, offset);
}

void Duck::PoseProp(float dt, Vec2 back) {
  _t += dt;
  if (!_prop) return;
  const Vec2 base = PropAnchor() + back;
  const float s = _propScale;
  Node* p = _prop;
  switch (_tool) {
    case Tool::Cup: {
      // The cup tips over to pour, and swings a little on the walk.
      const float b = std::sin(Pi * Clamp01(_pose));
      const float w = _walking ? 10 * std::sin(_bob) : 0.f;
      p->SetPosition({base.x, base.y + 0.12f + 0.12f * b, p->Position().z});
      p->LocalRotation = -(100 * b + w) * _facing;
      p->LocalScale = {s * _facing, s, 1};
      if (_propWater) _propWater->Owner()->LocalScale = {0.2f, 0.18f * (1 - 0.85f * b), 1};
      break;
    }
    case Tool::Extinguisher:
    case Tool::WaterGun:
    case Tool::Hose:
    case Tool::Cannon:
    case Tool::Foam:
      PoseAimed(dt, base, s);
      break;
    case Tool::Balloon: {
      const float b = std::sin(Pi * Clamp01(_pose));
      _carryOff = {};
      const float c = (_walking && !_frames) ? 0.04f * std::fabs(std::sin(_bob)) : 0.f;
      p->SetPosition({base.x + 0.02f * _facing, base.y + c + (_frames ? -0.02f : 0.1f), p->Position().z});
      p->LocalRotation = -40 * b * _facing;
      // The balloon leaves the hand at the throw and a new one swells back in.
      float k;
      if (_pose > 0.45f)
        k = 0;
      else if (_pose > 0.3f)
        k = (0.45f - _pose) / 0.15f;
      else
        k = 1 + 0.15f * std::max(0.f, 0.6f - 4 * _pose);
      p->LocalScale = {s * k, s * k, 1};
      break;
    }
    case Tool::Mortar: {
      _carryOff = {};
      // Carried small while walking; set down on the floor beside the duck to fire.
      if (_walking) {
        p->SetPosition({base.x + 0.02f * _facing, base.y + 0.02f, p->Position().z});
      } else {
        const Vec2 at = RootPos();
        p->SetPosition(
            {at.x + (0.98f - 0.1f * _recoil) * _facing * _depth, at.y + 0.05f * _depth, p->Position().z});
      }
      p->LocalRotation = 0;
      const float k = s * (_walking ? 0.62f : 1.f);
      p->LocalScale = {(1 + 0.1f * _recoil) * k * _facing, k * (1 - 0.12f * _recoil), 1};
      break;
    }
    case Tool::Drone:
      _carryOff = {};
      p->SetPosition({base.x + 0.02f * _facing, base.y + 0.02f + 0.01f * std::sin(9 * _t), p->Position().z});
      p->LocalRotation = _facing * (8 + 4 * std::sin(5 * _t));
      p->LocalScale = {s * _facing, s, 1};
      if (_propLight) _propLight->Enabled = std::fmod(_t, 0.8f) < 0.5f;
      break;
    default:
      p->LocalScale = {0, 0, 1};
      break;
  }
  if (!_ropePts.empty()) PoseRope(base);
}

void Duck::PoseAimed(float dt, Vec2 base, float s) {
  const ToolLook& look = LookOf(_tool);
  const bool shooting = Shooting();
  float c;
  if (_walking) {
    switch (_tool) {
      case Tool::Extinguisher:
        c = 6 * std::sin(_bob);
        break;
      case Tool::WaterGun:
        c = 4 * std::sin(2 * _bob) + 2;
        break;
      case Tool::Hose:
        c = 5 * std::sin(2 * _bob) - 22;
        break;
      case Tool::Foam:
        c = 4 * std::sin(2 * _bob) + 18;
        break;
      default:
        c = 3 * std::sin(2 * _bob) + 28;
        break;  // the cannon, shouldered
    }
  } else if (!shooting) {
    c = (_tool == Tool::Cannon ? 18.f : -16.f) + 2 * std::sin(2.2f * _t);
  } else {
    // Towards the aim, in the prop's own (unmirrored) angle, within a comfortable arc.
    float a = std::atan2(_aim.y, _aim.x) * Rad2Deg;
    if (_facing < 0) a = 180 - a;
    c = Clamp(WrapAngle(a), -70.f, 70.f);
  }
  const float delta = WrapAngle(c + look.PropKick * _recoil - _propLocal);
  _propLocal = SmoothDamp(_propLocal, _propLocal + delta, _propVel, shooting ? 0.05f : 0.11f, dt);

  const float r = _facing > 0 ? _propLocal : 180 - _propLocal;
  const Vec2 d(std::cos(r * Deg2Rad), std::sin(r * Deg2Rad));
  Vec2 carry;
  if (_walking && !_frames) {
    if (_tool == Tool::Extinguisher)
      carry = {-0.14f * _facing, 0.06f};
    else if (_tool == Tool::WaterGun)
      carry = {0.06f * _facing, 0.04f};
    else if (_tool == Tool::Foam)
      carry = {-0.08f * _facing, -0.06f};
  }
  const float k = Clamp01(1 - std::exp(-12 * dt));
  _carryOff = _carryOff + (carry * _depth - _carryOff) * k;

  const Vec2 at = base + _carryOff - d * (look.PropPull * _recoil);
  _prop->SetPosition({at.x, at.y, _prop->Position().z});
  _prop->LocalRotation = r;
  // Facing left mirrors the prop top to bottom, so it points back the way it came upright.
  _prop->LocalScale = {s, _facing > 0 ? s : -s, 1};
}

void Duck::PoseRope(Vec2 base) {
  auto& pts = _ropePts;
  pts[0] = base - _aim * 0.05f;
  // Each point trails its predecessor at a fixed length, in the direction it already had.
  for (size_t j = 1; j < pts.size(); ++j) {
    Vec2 dir = pts[j] - pts[j - 1];
    if (dir.Magnitude() < 0.01f) dir = {-_facing, -0.2f};
    pts[j] = pts[j - 1] + dir.Normalized() * 0.28f;
  }
  for (size_t i = 0; i < _rope.size() && i < pts.size(); ++i) {
    const Vec2 b = pts[i];
    const Vec2 a = i == 0 ? pts[0] + (pts[0] - pts[1]) * 0.01f : pts[i - 1];
    const Vec2 v = b - a;
    const float len = v.Magnitude();
    Node* n = _rope[i];
    n->LocalPosition = Vec3((a + b) * 0.5f);
    n->LocalRotation = std::atan2(v.y, v.x) * Rad2Deg;
    n->LocalScale = {std::max(0.05f, len + 0.03f), 0.09f, 1};
    n->Sprite()->SortingOrder = World::Order(b.y) - 2;
  }
}

}  // namespace sb
