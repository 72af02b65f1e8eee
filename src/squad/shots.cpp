// The projectile pool and the flight of every projectile: homing shots, free shots and
// lobs, what they hit, the splash of a landing, the mini pops that follow big landings,
// and how a shot in flight is drawn.
//
// The pool only grows. A shot's three sprite nodes are made once and reconfigured on
// every reuse; area hits gather their victims into _tmpFires before damaging, so a
// fire going out mid-loop never disturbs the walk over _fires.
#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "model/tiers.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/fx.h"
#include "presentation/palette.h"
#include "presentation/sfx.h"
#include "squad/shot_util.h"

namespace sb {

namespace {
constexpr int OrderShot = 22500;
// The square root of 0.03 is about 0.17, so a homing shot counts as arrived within roughly that
// distance of its aim point.
constexpr float ArriveSqr = 0.03f;   // a homing shot this close (squared) has arrived
constexpr float HomingMaxLife = 1.5f;
}  // namespace

// The container is made on demand and made again if the scene has destroyed it, so callers ask
// here each time rather than trusting the stored pointer.
Node* Game::ShotRoot() {
  if (!_squadState._shotRoot || _squadState._shotRoot->Destroyed())
    _squadState._shotRoot = Scene::Create("Shots");
  return _squadState._shotRoot;
}

void Game::InitShots() {
  ShotRoot();
  _squadState._shotPool.reserve(64);
  _squadState._pops.reserve(16);
  _squadState._patches.reserve(8);
}

// Takes the first parked slot, or builds a new one when all are in use. The returned reference
// holds until a later call grows the pool, because growth beyond the reserved 64 can move every
// shot. Mode, colour and size come from the caller; the flight values below are defaults to be
// overwritten afterwards.
Shot& Game::NewShot(ShotMode mode, Vec2 pos, Color c, float size, int tier) {
  Shot* s = nullptr;
  for (auto& p : _squadState._shotPool)
    if (!p.Active) {
      s = &p;
      break;
    }
  if (!s) {
    Shot made;
    made.Sr = Art::Make("shot", Art::Circle(), c, ShotRoot(), Vec3(pos), {size, size}, OrderShot);
    made.Tr = made.Sr->Owner();
    // Edge and glow hang under the shot's own node, so their scales multiply its size: a shot of
    // size 0.2 gets an edge 0.26 across. The descending orders draw the glow behind the edge and
    // the edge behind the body.
    made.Edge = Art::Make("edge", Art::Circle(), Color::Black(), made.Tr, {}, {1.3f, 1.3f}, OrderShot - 1);
    made.Glow = Art::Make("glow", Art::Glow(), Color::White(), made.Tr, {}, {2.5f, 2.5f}, OrderShot - 2);
    Art::UseAdd(made.Glow);
    _squadState._shotPool.push_back(std::move(made));
    s = &_squadState._shotPool.back();
  }
  s->Active = true;
  s->Tr->SetActive(true);
  s->Mode = mode;
  s->Pos = pos;
  s->Target = {};
  s->Gravity = 0;
  s->Life = 0;
  s->MaxLife = 2;
  s->Radius = 0.5f;
  s->Vel = {};
  s->Goal = {};
  s->Speed = 12;
  s->Dmg = 0;
  s->Small = s->Mini = false;
  s->Tier = tier;
  s->TrailT = 0;
  s->Stretch = 0;
  s->BaseSize = size;
  // The kind is read from shared state, not passed in, so the emitting tool must set _emitTool
  // before it asks for a shot.
  s->Kind = _squadState._emitTool;
  // Handles left from the slot's last flight would make a piercing droplet pass through fires it
  // has not yet hit.
  s->Hit.clear();
  s->Spin = s->Curl = 0;

  const float m = float(std::max(Tiers::Major(tier), 0));
  s->Sr->Sprite = Art::Circle();
  s->Sr->Tint = c;
  s->Sr->Mat = nullptr;
  s->Edge->Sprite = Art::Circle();
  s->Edge->SortingOrder = OrderShot - 1;
  s->Edge->Owner()->LocalScale = Vec3(1.3f, 1.3f, 1);
  s->Edge->Owner()->SetActive(true);
  s->Edge->Tint = Color(0.35f * c.r, 0.35f * c.g, 0.45f * c.b, 0.9f);
  s->Glow->Sprite = Art::Glow();
  // The glow starts hidden but already tinted and scaled for the tier, so a caller that wants it
  // only has to activate its node.
  s->Glow->Owner()->SetActive(false);
  s->Glow->Tint = GlowTier(tier).WithAlpha(0.28f + 0.11f * m);
  s->Glow->Owner()->LocalScale = Vec3(2 + 0.35f * m, 2 + 0.35f * m, 1);
  s->Tr->LocalPosition = Vec3(pos);
  s->Tr->LocalRotation = 0;
  s->Tr->LocalScale = Vec3(size, size, 1);
  return *s;
}

// Parks the shot for reuse: the slot and its nodes stay in the pool, so references held further up
// the call stack remain valid.
void Game::Kill(Shot& s) {
  s.Active = false;
  if (s.Sr && s.Edge && s.Sr->Sprite == Art::Streak()) s.Sr->Mat = s.Edge->Mat;
  if (s.Tr) s.Tr->SetActive(false);
}

void Game::ClearShots() {
  for (auto& s : _squadState._shotPool)
    if (s.Active) Kill(s);
  _squadState._pops.clear();
  for (auto& p : _squadState._patches)
    if (p.Active) HidePatch(p);
  // Since parked patches are reused, the counter is what tells code holding on to one that all
  // were cleared in between.
  ++_squadState._patchGen;
}

// Solves goal = from + v*t + g*t*t/2 for the starting velocity. From (0,0) to (4,0) in 1 s under
// gravity -10 gives (4,5). The time must be above zero, and the shot must already stand at the
// starting point, since its position is not set here.
void Game::Lob(Shot& s, Vec2 from, Vec2 goal, float t, float gravity) {
  s.Mode = ShotMode::Arc;
  s.Goal = goal;
  s.Gravity = gravity;
  s.MaxLife = t;
  s.Vel = (goal - from) / t + Vec2(0, -gravity * t / 2);
}

void Game::HitArea(Vec2 p, float r, double dmg, bool small, int tier) {
  const float r2 = r * r;
  _fire._fires.Around(p, r, _squadState._tmpFires, [&](const FireImp& f) {
    return f.Alive && f.Floor == _cycle._floor && (f.Pos - p).SqrMagnitude() <= r2;
  });
  // The size is read again on each pass because damage can free fires, and ForgetFire then takes
  // them out of this very list.
  for (size_t i = 0; i < _squadState._tmpFires.size(); ++i)
    Damage(_squadState._tmpFires[i], dmg, small, tier);
}

void Game::TickShots(float dt) {
  // By index: a kill inside the loop may clear the pool's shots, never resize the pool.
  const size_t pool = _squadState._shotPool.size();
  for (size_t i = 0; i < _squadState._shotPool.size(); ++i) {
    Shot& s = _squadState._shotPool[i];
    if (!s.Active) continue;
    s.Life += dt;
    const bool flying = FlyShot(s, dt);
    SB_ASSERT_MSG(_squadState._shotPool.size() == pool, "no flight grows the pool under the shot in hand");
    if (!flying || !s.Active) continue;
    DrawShot(s, dt);
    if (s.Kind != Tool::Sprinkler) {
      s.TrailT += dt;
      // At 60 frames a second the timer passes 0.03 on every second frame. Resetting it to zero
      // drops the excess, so a long frame still leaves one trail step.
      if (s.TrailT > 0.03f) {
        s.TrailT = 0;
        Trails(s);
      }
    }
  }
  TickPops();
  TickPatches(dt);
}

// Moves the shot by one frame and settles what it meets; false means its flight is over and it
// must not be drawn.
bool Game::FlyShot(Shot& s, float dt) {
  switch (s.Mode) {
    case ShotMode::Free:
      s.Vel += Vec2(0, s.Gravity * dt);
      if (s.Curl != 0) s.Vel = shotutil::Turn(s.Vel, s.Curl * dt);
      s.Pos += s.Vel * dt;
      return FlyFree(s);
    case ShotMode::Homing: return FlyHoming(s, dt);
    case ShotMode::Arc:
      s.Vel += Vec2(0, s.Gravity * dt);
      s.Pos += s.Vel * dt;
      if (s.Life >= s.MaxLife) {
        // Stepping frame by frame drifts from the exact curve and the last step can overrun the
        // flight time, so the landing is snapped to the goal.
        s.Pos = s.Goal;
        LandArc(s);
        return false;
      }
      return true;
  }
  return false;
}

// One fire at most is hit per frame. A sprinkler droplet remembers its victims in Hit and flies
// on, while other kinds end on their first fire.
bool Game::FlyFree(Shot& s) {
  const bool pierce = s.Kind == Tool::Sprinkler;
  if (FireImp* f = FirstFireNear(s.Pos, s.Radius, pierce ? &s.Hit : nullptr)) {
    HitFx(s, s.Pos, s.Vel.Normalized());
    Damage(f, s.Dmg, s.Small, s.Tier);
    if (!s.Active) return false;  // the hit ended the floor and cleared every shot
    if (!pierce) {
      Kill(s);
      return false;
    }
    s.Hit.push_back(f->Handle);
  }
  if (s.Life > s.MaxLife) {
    if (pierce && _fx && Rand::Value() < 0.6f)
      _fx->Ripple(s.Pos, 0.28f + 0.03f * float(Tiers::Major(s.Tier)), 0.55f);
    Kill(s);
    return false;
  }
  return true;
}

bool Game::FlyHoming(Shot& s, float dt) {
  FireImp* t = FireAt(s.Target);
  if (t && !t->Alive) t = nullptr;
  // A shot whose target went out flies straight on along its last heading.
  const Vec2 aim = t ? t->Pos : s.Pos + s.Vel;
  const Vec2 to = aim - s.Pos;
  const float d = to.Magnitude(), step = s.Speed * dt;
  // The move is capped at the remaining distance, so a fast shot cannot overshoot its target; this
  // also avoids dividing by a zero distance.
  const Vec2 move = d <= step ? to : to * (step / d);
  s.Pos += move;
  s.Vel = move / std::max(dt, 0.0001f);
  if (!t) {
    if (FireImp* f = FirstFireNear(s.Pos, std::max(s.Radius, 0.35f))) {
      HitFx(s, s.Pos, s.Vel.Normalized());
      Damage(f, s.Dmg, s.Small, s.Tier);
      if (s.Active) Kill(s);
      return false;
    }
  }
  // The shot flies on until it is close enough or 1.5 s old; MaxLife plays no part here. A shot
  // that runs out of time still damages a living target, however far away it is.
  if ((aim - s.Pos).SqrMagnitude() >= ArriveSqr && s.Life <= HomingMaxLife) return true;
  if (t) {
    HitFx(s, s.Pos, s.Vel.Normalized());
    Damage(t, s.Dmg, s.Small, s.Tier);
    if (s.Kind == Tool::Cannon) {
      // A zero velocity (a hit-stop frame) pushes nothing: Knockback ignores it.
      Knockback(t, s.Vel);
      const float m = float(std::max(Tiers::Major(s.Tier), 0));
      SplashAround(s.Pos, 0.8f + 0.3f * m, s.Dmg * 0.45, s.Tier, t);
    }
  } else if (_fx) {
    _fx->Splash(s.Pos, {0, 1});
  }
  if (s.Active) Kill(s);
  return false;
}

void Game::LandArc(Shot& s) {
  if (s.Kind == Tool::Foam) {
    // Foam deals no damage on landing; it leaves a patch, which TickPatches then runs.
    MakePatch(s);
    Kill(s);
    return;
  }
  const Vec2 p = s.Pos;
  const float r = s.Radius;
  const int tier = s.Tier, major = Tiers::Major(tier), m = std::max(major, 0);
  const double dmg = s.Dmg;
  // Once killed, the slot is free for NewShot to take, so the rest of the landing works from these
  // copies.
  const Tool kind = s.Kind;
  // The landing is over for the pool before its damage can clear the floor.
  Kill(s);
  HitArea(p, r, dmg, false, tier);
  if (kind == Tool::Cup) {
    if (_fx) {
      _fx->Burst(p, 0.55f, Palette::Water, 0, 4);
      _fx->Puddle(p, 0.9f);
    }
    if (_sfx) _sfx->PlayGap(Sfx::CupHit, 0.55f, 0.05f, 0.1f, 1);
  } else {
    if (_fx) {
      _fx->Burst(p, 0.95f * r, Tiers::Color(tier), m + 1, 2 * m + 10);
      _fx->Puddle(p, 1.2f * r);
      if (kind == Tool::Mortar) _fx->Splat(p, Fx::V("mortar_duck_splat"), 1.4f + 0.1f * float(m));
    }
    if (_sfx) _sfx->PlayGap(Sfx::BalloonPop, 0.75f, 0.04f, 0.1f, 1);
  }
  // The big landings of the top majors crackle on with three small pops.
  if (major >= 4) {
    const double now = Time::Now();
    for (int i = 1; i <= 3; ++i) {
      MiniPop pop;
      // The pops fall due 0.08, 0.16 and 0.24 s after the landing. With a radius of 1 and damage
      // of 100, each reaches 0.5 and deals 45, centred 0.35 to 0.6 from the landing point.
      pop.T = now + 0.08 * i;
      pop.Pos = p + shotutil::AnyDir() * (r * Rand::Range(0.35f, 0.6f));
      pop.Radius = 0.5f * r;
      pop.Dmg = 0.45 * dmg;
      pop.Tier = tier;
      _squadState._pops.push_back(pop);
    }
  }
}

// Walks backwards so that erasing an entry does not shift those still to be visited. Pops go
// straight to HitArea, not through LandArc, so they cannot set off further pops.
void Game::TickPops() {
  const double now = Time::Now();
  for (int i = int(_squadState._pops.size()) - 1; i >= 0; --i) {
    if (i >= int(_squadState._pops.size())) continue;  // a pop before this one cleared the list
    if (_squadState._pops[size_t(i)].T > now) continue;
    // Copied and erased before the damage, which may end the floor and empty the list.
    const MiniPop pop = _squadState._pops[size_t(i)];
    _squadState._pops.erase(_squadState._pops.begin() + i);
    HitArea(pop.Pos, pop.Radius, pop.Dmg, true, pop.Tier);
    if (_fx) _fx->Burst(pop.Pos, 0.9f * pop.Radius, Tiers::Color(pop.Tier), std::max(Tiers::Major(pop.Tier), 0), 5);
    if (_sfx) _sfx->PlayGap(Sfx::BalloonPop, 0.35f, 0.05f, 0.15f, 1);
  }
}

void Game::DrawShot(Shot& s, float dt) {
  if (!s.Tr) return;
  s.Tr->LocalPosition = Vec3(s.Pos);
  if (s.Spin != 0) {
    s.Tr->LocalRotation += s.Spin * dt;
    if (s.Kind == Tool::Balloon) {
      // One axis is multiplied by k and the other divided by it, so the wobble of up to 8 percent
      // keeps the balloon's area constant.
      const float k = 1 + 0.08f * std::sin(22 * s.Life);
      s.Tr->LocalScale = Vec3(s.BaseSize * k, s.BaseSize / k, 1);
    }
    return;
  }
  // A shot that is almost still has no usable heading, so it keeps its last rotation and scale.
  if (s.Stretch > 0 && s.Vel.SqrMagnitude() > 0.0001f) {
    s.Tr->LocalRotation = shotutil::AngleOf(s.Vel);
    // With base size 0.2 and stretch 3, a streak is drawn 0.6 by 0.09, a bolt 0.6 by 0.6 and other
    // sprites 0.6 by 0.2.
    float h = 1;
    if (s.Sr && s.Sr->Sprite == Art::Streak()) h = 0.45f;
    else if (s.Sr && s.Sr->Sprite && s.Sr->Sprite->Name == "vfx/bolt") h = s.Stretch;
    s.Tr->LocalScale = Vec3(s.BaseSize * s.Stretch, s.BaseSize * h, 1);
  }
}

}  // namespace sb
