// The effect pool: getting, spawning, stepping and releasing bits, and the shared
// sprite lookups of the recipes.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/check.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/fx.h"

namespace sb {

namespace {

// How near a duck's body a bit of the fade band starts to dim, and the least of its alpha it keeps.
constexpr float FadeReach = 1.6f, FadeFloor = 0.3f;
// Ducks are measured at their middle, not at their feet.
constexpr Vec2 AvoidLift{0, 0.4f};
// The end of a bit that is not live: never.
constexpr double Never = std::numeric_limits<double>::infinity();

}  // namespace

Fx::Fx() {
  _bits.reserve(Cap);
  _kinds.reserve(Cap);
  _endsAt.reserve(Cap);
  _coins.reserve(Cap);
  _free.reserve(Cap);
  _texts.reserve(MaxTexts);
  _bubbles.reserve(8);
  _pops.reserve(8);
}

// The bits are children of the effect node and die with the scene; the scene may
// already be gone when the service is, so nothing is touched here.
Fx::~Fx() = default;

void Fx::Init(Node* coinTarget, CoinArrived onCoin, CoinGoal coinUi) {
  _coinTarget = coinTarget;
  _onCoin = std::move(onCoin);
  if (coinUi) CoinUi = std::move(coinUi);
}

Node* Fx::Root() {
  if (!_root) _root = Scene::Create("FxBits");
  return _root;
}

int Fx::LiveCount() const {
  int n = 0;
  for (const Bit& b : _bits) n += b.Active ? 1 : 0;
  return n;
}

void Fx::Forget(Node* node) {
  if (!node) return;
  std::erase(Avoid, node);
  std::erase_if(_pops, [node](const Pop& p) { return p.Tr == node; });
  if (_coinTarget == node) _coinTarget = nullptr;
}

Fx::Bit* Fx::Get() {
  // 1. A released bit.
  while (!_free.empty()) {
    Bit& b = _bits[size_t(_free.back())];
    _free.pop_back();
    if (b.Active || b.Keep) continue;
    b.Active = true;
    b.Sr->Enabled = true;
    SetKind(b, KindLive);
    return &b;
  }
  // 2. A full pool takes over a live bit in turn; flying coins are left alone.
  if (int(_bits.size()) >= Cap) {
    const int n = int(_bits.size());
    for (int k = 0; k < n; ++k) {
      Bit& b = _bits[size_t(_steal)];
      _steal = (_steal + 1) % n;
      if (b.Active && !b.IsCoin) return &b;
    }
    return nullptr;  // every bit is a flying coin
  }
  // 3. A new bit.
  const Bit* const first = _bits.data();
  Bit& b = _bits.emplace_back();
  _kinds.push_back(KindLive);
  _endsAt.push_back(Never);
  SB_ASSERT_MSG(_bits.data() == first && _bits.size() <= size_t(Cap) && _kinds.size() == _bits.size(),
                "the pool, reserved to Cap, never moves under a bit being stepped");
  b.Sr = Art::Make("bit", Art::Circle(), Color::White(), Root(), {0, 0, 0}, {1, 1}, 500);
  b.Tr = b.Sr->Owner();
  b.DefMat = b.Sr->Mat;
  b.Active = true;
  return &b;
}

void Fx::Release(Bit& b) {
  SetKind(b, KindFree);
  _endsAt[size_t(BitIndex(b))] = Never;
  b.Active = false;
  b.Sr->Enabled = false;
  _free.push_back(BitIndex(b));
}

Fx::Bit* Fx::Spawn(const SpritePtr& s, Vec2 pos, Vec2 vel, float life, float s0, float s1, Color c0, Color c1,
                   float drag, float gravity, int order, bool add) {
  Bit* got = Get();
  if (!got) return nullptr;
  Bit& b = *got;
  if (add != b.Add) {
    if (add)
      Art::UseAdd(b.Sr);
    else
      b.Sr->Mat = b.DefMat;
    b.Add = add;
  }
  b.AlignVel = false;
  b.Stretch = 1;
  b.Squash = 1;
  b.RampCount = 0;
  b.Frames = nullptr;
  b.Spin = 0;
  b.IsCoin = false;
  b.Life = 0;
  b.Born = b.SteppedClock = _clock;
  b.SteppedFrame = _frame;
  SetKind(b, KindLive);
  _endsAt[size_t(BitIndex(b))] = _clock + double(life);
  if (order >= OrderFadeLo && order <= OrderFadeHi) {
    const float f = NearFade(pos);
    c0.a *= f;
    c1.a *= f;
  }
  if (b.Sr->Sprite != s) b.Sr->Sprite = s;
  b.Sr->SortingOrder = order;
  b.Tr->LocalPosition = {pos.x, pos.y, 0};
  b.Tr->LocalRotation = 0;
  b.Vel = vel;
  b.Max = life;
  b.Drag = drag;
  b.Gravity = gravity;
  b.S0 = s0;
  b.S1 = s1;
  b.C0 = c0;
  b.C1 = c1;
  b.Sr->Tint = c0;
  b.Tr->LocalScale = {s0, s0, 1};
  return &b;
}

void Fx::Pose(Bit& b) {
  if (b.S0 >= 0) b.Tr->LocalScale = {b.Stretch * b.S0, b.Squash * b.S0, 1};
  if (b.AlignVel && b.Vel.SqrMagnitude() > 0.0001f)
    b.Tr->LocalRotation = std::atan2(b.Vel.y, b.Vel.x) * Rad2Deg;
}

float Fx::NearFade(Vec2 p) const {
  // Starting at FadeReach makes an empty list give 1. Only the nearest character counts, so two
  // close ones do not dim a bit twice.
  float best = FadeReach;
  for (const Node* n : Avoid) {
    if (!n || n->Destroyed()) continue;
    best = std::min(best, Vec2::Distance(p, n->Position().XY() + AvoidLift));
  }
  if (best >= FadeReach) return 1;
  // Linear in the distance: 0.4 units away gives 0.3 + 0.7 * 0.4 / 1.6 = 0.475.
  return FadeFloor + (1 - FadeFloor) * best / FadeReach;
}

void Fx::Step() {
  const float dt = Time::Dt();
  _clock += double(dt);
  ++_frame;
  // Ends first: a tight pass over the end times, the bits themselves touched only when
  // one ends.
  for (size_t i = 0; i < _endsAt.size(); ++i)
    if (_endsAt[i] <= _clock) Release(_bits[i]);
  // Then the coins, in pool order as they always landed (a coin's share is credited the
  // moment it lands). Landing frees the bit; the list drops it after the pass.
  for (size_t k = 0; k < _coins.size(); ++k) {
    const size_t i = size_t(_coins[k]);
    if (_kinds[i] != KindCoin) continue;
    _bits[i].Life += dt;
    StepCoin(_bits[i], dt);
  }
  std::erase_if(_coins, [this](int i) { return _kinds[size_t(i)] != KindCoin; });
  // The flight and looks of the rest only when they will be seen.
  if (Seen)
    for (size_t i = 0; i < _bits.size(); ++i)
      if (_kinds[i] == KindLive) StepLive(_bits[i], dt);
  StepPops(dt);
  StepBubbles(dt);
  StepTexts(dt);
}

void Fx::Fly(Bit& b, float dt) {
  b.Vel = (b.Vel + Vec2(0, b.Gravity * dt)) / (1 + dt * b.Drag);
  Node& tr = *b.Tr;
  tr.LocalPosition.x += b.Vel.x * dt;
  tr.LocalPosition.y += b.Vel.y * dt;
  tr.LocalRotation += b.Spin * dt;
}

void Fx::StepLive(Bit& b, float dt) {
  // Spawned during this step (by a coin's arrival): it starts with the next one.
  if (b.SteppedFrame >= _frame) return;
  const int64_t missed = _frame - 1 - b.SteppedFrame;
  if (missed > 0) {
    // The frames not drawn, each as long as their share: the path drawn frames take.
    const float each = float((_clock - double(dt) - b.SteppedClock) / double(missed));
    for (int64_t i = 0; i < missed; ++i) Fly(b, each);
  }
  b.SteppedFrame = _frame;
  b.SteppedClock = _clock;
  b.Life = float(_clock - b.Born);
  if (b.Frames && !b.Frames->empty()) {
    const int count = int(b.Frames->size());
    const float f = b.Max > 0 ? b.Life / b.Max : 1;
    const int i = f >= 1 ? count - 1 : std::min(count - 1, int(std::floor(f * float(count))));
    const SpritePtr& frame = (*b.Frames)[size_t(std::max(0, i))];
    if (b.Sr->Sprite != frame) b.Sr->Sprite = frame;
  }
  const float a = Clamp01(b.Life / b.Max);
  Fly(b, dt);
  Node& tr = *b.Tr;
  if (b.AlignVel && b.Vel.SqrMagnitude() > 0.0001f) tr.LocalRotation = std::atan2(b.Vel.y, b.Vel.x) * Rad2Deg;
  if (b.S0 >= 0) {
    const float s = b.S0 + a * (b.S1 - b.S0);
    tr.LocalScale = {b.Stretch * s, b.Squash * s, 1};
  }
  if (b.RampCount > 1) {
    const float f = a * float(b.RampCount - 1);
    const int i = std::min(int(f), b.RampCount - 2);
    b.Sr->Tint = Color::Lerp(b.Ramp[size_t(i)], b.Ramp[size_t(i) + 1], f - float(i));
  } else if (b.RampCount == 1) {
    b.Sr->Tint = b.Ramp[0];
  } else {
    b.Sr->Tint = Color::Lerp(b.C0, b.C1, a);
  }
}

void Fx::StepPops(float dt) {
  // Runs backwards so that erasing an entry does not skip the next one.
  for (int i = int(_pops.size()) - 1; i >= 0; --i) {
    Pop& p = _pops[size_t(i)];
    if (!p.Tr || p.Tr->Destroyed()) {
      _pops.erase(_pops.begin() + i);
      continue;
    }
    p.T += dt / PopTime;
    if (p.T >= 1) {
      p.Tr->LocalScale = p.Scale;
      _pops.erase(_pops.begin() + i);
      continue;
    }
    const float u = 1 - p.T;
    // Gives 0 at T = 0, 0.875 at T = 0.5 and 1 at T = 1. The sine term lifts the middle without
    // pushing the scale past 1.
    const float k = std::max(0.f, 1 - u * u + 0.25f * u * std::sin(Pi * p.T));
    p.Tr->LocalScale = p.Scale * k;
  }
}

SpritePtr Fx::V(std::string_view name) {
  // One buffer for every lookup: once it is long enough, no lookup allocates.
  static std::string key;
  key.assign("vfx/");
  key.append(name);
  return Art::Load(key);
}

const std::vector<SpritePtr>* Fx::Pops(int major) {
  if (major < 0 || major >= int(_popArt.size())) return nullptr;
  const size_t m = size_t(major);
  // The flag also remembers a failed load, so missing art is looked up once and not on every
  // burst.
  if (!_popTried[m]) {
    _popTried[m] = true;
    _popArt[m] = Art::Frames("vfx/pop_" + std::to_string(major), 4);
  }
  return _popArt[m] ? &*_popArt[m] : nullptr;
}

void Fx::ResetArt() {
  // This destroys the vectors that Bit::Frames points into, so no bit may still be playing one.
  for (auto& p : _popArt) p.reset();
  _popTried.fill(false);
}

Vec2 Fx::Turn(Vec2 v, float deg) {
  const float r = deg * Deg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 Fx::AnyDir() {
  const float r = Rand::Range(0.f, 2 * Pi);
  return {std::cos(r), std::sin(r)};
}

Color Fx::Shine(Color c, int major) {
  if (major >= 5) {
    // The hue goes round once every two seconds, with up to 0.3 of a turn of scatter; subtracting
    // the floor wraps 1.65 to 0.65.
    const double h = 0.5 * Time::Now() + 0.3 * double(Rand::Value());
    return HsvToRgb(float(h - std::floor(h)), 0.75f, 1);
  }
  return Color::Lerp(WaterGlow, c, major <= 0 ? 0.4f : 0.85f);
}

}  // namespace sb
