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

Vec2 Game::FollowPoint() const {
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
  return p;
}

float Game::RuleViewSize() const { return _display._camZoom > 0 ? _display._camZoom : Config::CamSize; }

Vec3 Game::RuleCamTarget() const {
  if (_display._camZoom > 0 && !_squadState._squad.empty())
    return {_squadState._squad[0].Pos.x, _squadState._squad[0].Pos.y + 0.6f, -10};
  const Vec2 p = FollowPoint();
  const float w = _fire._room ? _fire._room->W : Config::RoomW;
  const float h = _fire._room ? _fire._room->H : Config::RoomH;
  const float halfW = (_cam ? _cam->Aspect() : 0.5625f) * Config::CamSize;
  float x = w <= 2 * halfW ? w / 2 : std::clamp(p.x, halfW - 0.4f, w - halfW + 0.4f);
  float y = p.y + (_bossState._boss ? -1.6f : 1.2f);
  if (y < 2.4f)
    y = 2.4f;
  else
    y = std::min(y, h - (_bossState._boss ? 2.5f : 0.5f));
  return {x, std::min(y, FightCeiling(Config::CamSize)), -10};
}

Game::WorldBand Game::ViewBand() const {
  // The screen between the top bar and the cards, where the world is looked at.
  const CanvasMap m = MapCanvas(Screen::Width(), Screen::Height(), Screen::SafeArea());
  WorldBand b;
  b.Top = m.Upper().Apply(Vec2(0, TopBarBottom)).y;
  b.Bottom = m.Lower().Apply(Vec2(0, CanvasH - CardRowH)).y;
  if (b.Bottom - b.Top < 0.3f * float(Screen::Height())) {
    b.Top = 0;
    b.Bottom = float(Screen::Height());
  }
  return b;
}

Rect Game::RoomSight() const {
  // What of the room is drawn: the floor with its front edge and side walls, and the
  // back wall above it; the roof has only its parapet, with the sky beyond.
  const float w = _fire._room ? _fire._room->W : Config::RoomW;
  const float h = _fire._room ? _fire._room->H : Config::RoomH;
  const bool roof = _fire._room && _fire._room->Floor >= Config::FloorsPerBuilding && !_forestState._forest;
  const float wall = roof ? 0.7f : _fire._room ? _fire._room->WallH : Config::WallH;
  return Rect(-0.3f, -0.24f, w + 0.6f, h + wall + 0.24f);
}

float Game::FrameSize() const {
  if (_display._camZoom > 0) return _display._camZoom;
  // The camera size keeps the room's scale, closer in only where the room would
  // otherwise leave part of the band or the screen's width empty.
  const float sh = float(std::max(1, Screen::Height())), sw = float(std::max(1, Screen::Width()));
  const WorldBand b = ViewBand();
  const Rect room = RoomSight();
  const float byHeight = room.h * sh / (2 * (b.Bottom - b.Top));
  const float byWidth = room.w * sh / (2 * sw);
  float size = std::min({Config::CamSize, byHeight, byWidth});
  // A boss fight on a wide screen stands back as far as the big fire and the squad
  // need to fit in the band.
  if (const std::optional<Vec2> span = BossSpan())
    size = std::max(size, std::min(Config::CamSize, (span->y - span->x) * sh / (2 * (BossFloorRow() - b.Top))));
  return std::max(1.f, size);
}

float Game::BossFloorRow() const {
  // The dock's buttons stand over the band's foot: the squad's feet stay above them.
  const CanvasMap m = MapCanvas(Screen::Width(), Screen::Height(), Screen::SafeArea());
  return std::min(ViewBand().Bottom, m.Lower().Apply(Vec2(0, DockTop)).y);
}

std::optional<Vec2> Game::BossSpan() const {
  const FireImp* boss = BossFire();
  if (!_bossState._boss || !boss) return std::nullopt;
  // A little air above the flames' tips and below the feet.
  const Vec2 fire(boss->Pos.y - BossReachDown - 0.3f, boss->Pos.y + BossReachUp + 0.3f);
  float low = fire.x;
  for (const auto& m : _squadState._squad) low = std::min(low, m.Pos.y - 1.3f);
  // The squad too when the camera size holds them all; the big fire first.
  const float rows = BossFloorRow() - ViewBand().Top;
  const bool all = rows > 0 && (fire.y - low) * float(std::max(1, Screen::Height())) / (2 * rows) <= Config::CamSize;
  return all ? Vec2(low, fire.y) : fire;
}

Vec3 Game::CamTarget() const {
  if (_display._camZoom > 0) return RuleCamTarget();
  const float size = FrameSize();
  const float sh = float(std::max(1, Screen::Height())), sw = float(std::max(1, Screen::Width()));
  const float unit = 2 * size / sh;  // world units per pixel
  const WorldBand b = ViewBand();
  const Rect room = RoomSight();
  const Vec2 p = FollowPoint();

  // Across: on the followed point, the room's edges kept off the screen.
  const float halfW = 0.5f * sw * unit;
  const float x = room.w <= 2 * halfW ? room.x + room.w / 2
                                      : std::clamp(p.x, room.x + halfW, room.XMax() - halfW);

  // Up and down: the followed point a little below the band's middle (above it in a
  // boss fight, where the big fire stands behind), the band kept inside the room. Closer
  // in, the lean shrinks with the view, and in a boss fight the view rises towards the
  // big fire's body, which stands well above its spot.
  const float above = (0.5f * sh - b.Top) * unit, below = (b.Bottom - 0.5f * sh) * unit;
  const float middle = 0.5f * (above - below);  // the band's middle, above the camera
  const float near = size / Config::CamSize;    // 1 at the camera size
  const float lean = _bossState._boss ? -1.6f * near + 3 * (1 - near) : 1.2f * near;
  float y = p.y + lean - middle;
  y = std::min(y, FightCeiling(size));
  // The big fire whole in the band, its flames' tips below the top bar.
  if (const std::optional<Vec2> span = BossSpan()) {
    const float from = span->y - above, to = span->x + (BossFloorRow() - 0.5f * sh) * unit;
    y = from <= to ? std::clamp(y, from, to) : 0.5f * (from + to);
  }
  const float lo = room.y + below, hi = room.YMax() - above;
  y = lo > hi ? room.y + room.h / 2 - middle : std::clamp(y, lo, hi);
  return {x, y, -10};
}

float Game::FightCeiling(float size) const {
  // On tall screens the card row hides the bottom of a big room: the camera stays low
  // enough that every duck and the fire it works on stand above the cards.
  if (!_cam || _squadState._squad.empty() || size <= 0) return 1e9f;
  const float h = float(Screen::Height());
  const CanvasMap m = MapCanvas(Screen::Width(), Screen::Height(), Screen::SafeArea());
  const float cardsTop = m.Lower().Apply(Vec2(0, CanvasH - CardRowH - 24)).y;  // badges included
  const float below = (cardsTop - h / 2) * 2 * size / h;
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
  _display._camVel = _display._ruleVel = {};
  _display._lastShake = {};
  _display._ruleCam = RuleCamTarget();
  _cam->OrthographicSize = FrameSize();
  _cam->Owner()->SetPosition(CamTarget());
}

void Game::TickCamera(float udt) {
  if (!_cam) return;
  // The view of the camera size first: coins fly in it (see CoinUiWorld), so how the
  // screen frames the room never changes when a reward is credited.
  Vec3 rule = _display._ruleCam - _display._lastShake;
  const Vec3 ruleTarget = RuleCamTarget();
  rule.x = SmoothDamp(rule.x, ruleTarget.x, _display._ruleVel.x, 0.35f, udt);
  rule.y = SmoothDamp(rule.y, ruleTarget.y, _display._ruleVel.y, 0.35f, udt);
  rule.z = ruleTarget.z;

  Node* n = _cam->Owner();
  _cam->OrthographicSize = FrameSize();
  Vec3 pos = n->Position() - _display._lastShake;
  Vec3 target = CamTarget();
  pos.x = SmoothDamp(pos.x, target.x, _display._camVel.x, 0.35f, udt);
  pos.y = SmoothDamp(pos.y, target.y, _display._camVel.y, 0.35f, udt);
  pos.z = target.z;
  _display._shake = std::max(0.f, _display._shake - 30 * udt);
  const Vec3 shake = ShakeOffset();
  _display._ruleCam = rule + shake;
  n->SetPosition(pos + shake);
}

Vec2 Game::CoinShownAt(Vec2 p) const {
  // The point the camera draws at the screen spot where the view of the camera size
  // shows p.
  if (!_cam) return p;
  const Vec3 c = _cam->Owner()->Position();
  const float k = _cam->OrthographicSize / RuleViewSize();
  return {c.x + (p.x - _display._ruleCam.x) * k, c.y + (p.y - _display._ruleCam.y) * k};
}

}  // namespace sb
