// The boss's attacks: sparks around it, embers it throws while calm, its anger below
// half strength, and the lava balls it hurls once angry, which land as new fires.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/config.h"
#include "base/seeded_random.h"
#include "base/themes.h"
#include "core/game.h"
#include "model/room.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "presentation/art.h"
#include "presentation/fx.h"
#include "presentation/sfx.h"

namespace sb {

namespace {

constexpr Color EmberRing{1, 0.5f, 0.2f, 0.8f};
constexpr Color LavaColor{1, 0.45f, 0.15f, 1};
constexpr float LavaScale = 0.45f;
constexpr int LavaOrder = 20400;

// The angle covers the whole circle and the vector has length 1, so a caller that multiplies it by
// a random range gets exactly that distance from the boss.
Vec2 AnyDir() {
  const float a = Rand::Range(0.f, 2 * std::numbers::pi_v<float>);
  return {std::cos(a), std::sin(a)};
}

// The boss's strength left, 0..1.
float Strength(const FireImp& b) { return b.MaxHp > 0 ? float(std::clamp(b.Hp / b.MaxHp, 0.0, 1.0)) : 0.f; }

}  // namespace

// The boss is told apart by its pointer, so it never uses up a place in the limits of
// TickBossAttacks and Erupt. If BossFire finds none, every live fire counts.
int Game::LiveMinions() const {
  int n = 0;
  const FireImp* boss = BossFire();
  for (const auto& f : _fire._fires)
    if (f->Alive && f.get() != boss) ++n;
  return n;
}

// Both the embers and the landed lava balls become fires here, each with 0.6 of a floor fire's
// strength. The floor is set before AddFire takes ownership, and the pointer returned is only
// borrowed.
FireImp* Game::AddRoofFire(Vec2 pos, float size, FireKind kind, int floor) {
  auto fire = std::make_unique<FireImp>(_fireRoot, pos, FloorFireHp() * 0.6, 0.5, false, kind, size);
  fire->Floor = floor;
  return AddFire(std::move(fire));
}

// Lava moves before the anger check, so balls thrown by Enrage or Erupt in this tick first move in
// the next one.
void Game::TickBossAttacks(float dt) {
  FireImp* boss = BossFire();
  SB_ASSERT_MSG(boss, "the attacks run only while the boss stands");
  FireImp& b = *boss;
  _bossState._sparkT -= dt;
  // Sparks rise from a boss that shrinks as it weakens.
  const float s = Strength(b);
  // The spread runs from 1.7 at full strength down to 0.68 at none, so sparks reach 2.72 to each
  // side of a fresh boss but only about 1.09 of a nearly beaten one.
  const float a = (0.6f * s + 0.4f) * 1.7f;
  // A long frame is caught up spark by spark: a clock at -0.12 gives three sparks and stops at
  // 0.03. The clock moves on even without _fx, or the loop would never end.
  while (_bossState._sparkT <= 0 && b.Alive) {
    _bossState._sparkT += 0.05f;
    if (_fx) _fx->Ember(b.Pos + Vec2(a * Rand::Range(-1.6f, 1.6f), a * Rand::Range(0.f, 2.4f)));
  }
  TickLava(dt);
  // The _enraged flag makes this a single step: once set, later ticks skip it even if the boss
  // stays below the mark.
  if (!_bossState._enraged && b.Alive && b.Hp < b.MaxHp * Config::EnrageAt) Enrage();

  _bossState._emberT -= dt;
  if (_bossState._emberT > 0) return;
  if (_bossState._enraged) {
    // The clock is set, not added to, so a long frame gives one volley and no backlog.
    _bossState._emberT = Config::EnrageEvery;
    Erupt(2);
    return;
  }
  // The clock restarts before the limit is checked, so a full roof skips this ember and the next
  // chance comes a whole period later.
  _bossState._emberT = Config::EmberEvery;
  if (LiveMinions() >= Config::EmberMax || !_fire._room) return;
  const Vec2 p = _fire._room->Clamp(b.Pos + AnyDir() * Rand::Range(1.8f, 3.2f));
  AddRoofFire(p, 1, _fire._room->Theme.Fire, 5);
  b.RoarT = 0.7f;
  if (_fx) _fx->Ring(p, 0.8f, EmberRing);
}

void Game::Enrage() {
  FireImp* boss = BossFire();
  if (!boss) return;
  FireImp& b = *boss;
  _bossState._enraged = true;
  b.Angry = true;
  SquadEmote("surprise", 0.9f);
  b.RoarT = 1.2f;
  // Taking the larger value keeps a stronger shake that is already running.
  ShakeScreen(std::max(_display._shake, 2.5f));
  if (_sfx) _sfx->Play(Sfx::Boom, 1, 0, 0.7f);
  if (_fx) {
    _fx->Text("큰불이 씩씩대요!", Vec3(b.Pos.x, b.Pos.y + 5.5f, 0), Color(1, 0.4f, 0.25f, 1), 64, 1.4f,
              false);
    _fx->Ring(b.Pos, 3.5f, Color(1, 0.4f, 0.2f, 0.8f));
  }
  // The burst only raises RoarT to at least 0.7, so the 1.2 set above survives it.
  Erupt(Config::EnrageBurst);
  // Set after the burst, so the first regular volley comes a full period later and not on top of
  // it.
  _bossState._emberT = Config::EnrageEvery;
  Log("enrage", StageLabel());
}

void Game::Erupt(int n) {
  FireImp* boss = BossFire();
  if (!boss || !boss->Alive || !_fire._room) return;
  FireImp& b = *boss;
  // Set before the limit is applied, so it starts even when no ball can be thrown.
  b.EruptT = 0.6f;
  // Fires and balls in flight share one limit, so an angry boss cannot flood the roof.
  n = std::min(n, Config::EnrageEmberMax - LiveMinions() - int(_bossState._lava.size()));
  // With a limit of 10, 6 live fires and 3 balls in flight, a volley of 2 is cut to 1. The sum can
  // also go below zero, which ends here too.
  if (n <= 0) return;
  // The launch height shrinks with the boss by the same factor as the sparks, from 4.42 above it
  // at full strength to about 1.77.
  const Vec2 from = b.Pos + Vec2(0, (0.6f * Strength(b) + 0.4f) * 4.42f);
  for (int i = 0; i < n; ++i) {
    Vec2 to;
    // Up to twelve landing points are tried. If all are blocked the last one is used, so the
    // volley keeps its size.
    for (int tries = 0; tries < 12; ++tries) {
      to = _fire._room->Clamp(b.Pos + AnyDir() * Rand::Range(2.2f, 5.f));
      if (!_fire._room->Blocked(to, 0.35f)) break;
    }
    LavaBall ball;
    SpriteRenderer* sr =
        Art::Make("lava", Art::Circle(), LavaColor, _fireRoot, Vec3(from), {LavaScale, LavaScale}, LavaOrder);
    ball.Sr = sr ? sr->Owner() : nullptr;
    ball.From = from;
    ball.To = to;
    // Each ball waits 0.08 seconds longer than the one before: the third starts at -0.16 and stays
    // hidden until its time reaches 0.
    ball.T = -0.08f * float(i);
    ball.Dur = Rand::Range(0.6f, 0.85f);
    if (ball.Sr) ball.Sr->SetActive(false);
    _bossState._lava.push_back(ball);
  }
  b.RoarT = std::max(b.RoarT, 0.7f);
  if (_sfx) _sfx->Play(Sfx::CannonBoom, 0.6f, 0.1f, 1.3f);
}

void Game::TickLava(float dt) {
  // Walking backwards lets a landed ball be erased at once, since only balls already visited move
  // down a place.
  for (int i = int(_bossState._lava.size()) - 1; i >= 0; --i) {
    LavaBall& ball = _bossState._lava[size_t(i)];
    ball.T += dt;
    if (ball.T < 0) {
      if (ball.Sr) ball.Sr->SetActive(false);
      continue;
    }
    const float p = std::clamp(ball.T / ball.Dur, 0.f, 1.f);
    // The sine is 0 at both ends and 1 half way, so the ball peaks 2.2 above the straight line,
    // grows from 0.45 to 0.6, and comes down on its landing point.
    const float h = std::sin(p * std::numbers::pi_v<float>);
    const Vec2 at = ball.From + (ball.To - ball.From) * p + Vec2(0, 2.2f * h);
    if (ball.Sr) {
      ball.Sr->SetActive(true);
      ball.Sr->LocalPosition = Vec3(at);
      const float k = LavaScale + 0.15f * h;
      ball.Sr->LocalScale = {k, k, 1};
    }
    if (_fx && Rand::Value() < 0.6f) _fx->Ember(at);
    if (p < 1) continue;
    // A landing ball becomes a fire of its own.
    SeededRandom rng(Rand::Range(0, 99999));
    AddRoofFire(ball.To, 0.85f, Themes::FireFor(_bossState._bossLv * 5, rng), _cycle._floor);
    if (_fx) {
      _fx->Ring(ball.To, 0.9f, EmberRing);
      _fx->Puff(ball.To, 0.8f);
    }
    // The node goes first, because the erase below drops the only pointer the ball keeps to it.
    if (ball.Sr) Scene::Destroy(ball.Sr);
    _bossState._lava.erase(_bossState._lava.begin() + i);
  }
}

// Removes the balls without letting them land, so no fires come of them. The records hold plain
// pointers, so emptying the list alone would leave the sprites in the scene.
void Game::ClearLava() {
  for (auto& ball : _bossState._lava)
    if (ball.Sr) Scene::Destroy(ball.Sr);
  _bossState._lava.clear();
}

}  // namespace sb
