// What one hit does to a fire, and what happens when a fire goes out: the coins, the
// feedback, and the hand-over to the floor, boss and side-mode rules.
#include <algorithm>
#include <cmath>

#include "base/config.h"
#include "base/fmt.h"
#include "core/game.h"
#include "model/room.h"
#include "model/tiers.h"
#include "platform/random.h"
#include "platform/time.h"
#include "presentation/fx.h"
#include "presentation/palette.h"
#include "presentation/sfx.h"
#include "presentation/world.h"

namespace sb {

namespace {
constexpr Color CritColor{1, 0.55f, 0.15f, 1};
// With fewer floating numbers: a share of the critical ones, and the running sums
// shown this many times less often.
constexpr float FewerCrits = 0.35f;
constexpr float FewerGap = 4;
}  // namespace

void Game::Damage(FireImp* f, double dmg, bool small, int tier) {
  if (!f || !f->Alive) return;
  SB_ASSERT_MSG(FireAt(f->Handle) == f, "only a fire on the floor is hit: nothing follows a removed one");
  double d = dmg;
  bool crit = false;
  if (_training._train) {
    d = 1;  // a training dummy counts hits, not damage
  } else if (Rand::Value() < Config::CritChance) {
    d *= Config::CritMult;
    crit = true;
  }
  const double before = f->Hp;
  f->Hp -= d;
  f->OnHit();

  if (_bossState._boss && f == BossFire() && f->MaxHp > 0 && f->Hp > 0 &&
      std::floor(10 * f->Hp / f->MaxHp) < std::floor(10 * before / f->MaxHp)) {
    // Every tenth of the boss's health lost lets off a hiss of steam.
    if (_sfx) _sfx->Play(Sfx::Steam, 1, 0.05f, 0.7f);
    if (_fx) _fx->Steam(f->Pos + Vec2(0, 1.2f), 1.6f);
  }
  const int major = Tiers::Major(tier);
  if (major >= 1 && _fx && Rand::Value() < (small ? 0.25f : 0.8f))
    _fx->Sparkle(f->Pos, Tiers::Color(tier), major + 1, 0.07f + 0.02f * float(major));
  ShowDamage(*f, d, small, crit, tier);
  if (f->Hp <= 0) Extinguish(f);
}

void Game::ShowDamage(FireImp& f, double dmg, bool small, bool crit, int tier) {
  const int major = Tiers::Major(tier);
  const int m = 2 * std::max(major, 0);
  // The comfort setting: every number, fewer of them, or none at all.
  const Comfort::Level numbers = Comfort::Numbers();
  if (numbers == Comfort::Level::Off) {
    f.PendingDmg = 0;
    return;
  }
  const bool fewer = numbers == Comfort::Level::Reduced;
  if (crit) {
    // A critical number stands alone and leaves the running sum and its timer be; it
    // starts above where the sum rises, so the two never read as one number.
    if (_fx && Rand::Value() < (small ? 0.25f : 0.4f) * (fewer ? FewerCrits : 1))
      _fx->Text(Fmt::Num(dmg), Vec3(f.Pos.x + Rand::Range(-0.3f, 0.3f), f.Pos.y + 1.5f), CritColor,
                (small ? 34 : 42) + m, 0.8f, true);
    return;
  }
  // Frequent hits are summed and shown a few times a second, not one number each; the
  // numbers of fires side by side join into one as they rise.
  f.PendingDmg += dmg;
  const float now = float(Time::Now());
  if (now - f.LastText <= (small ? 0.4f : 0.1f) * (fewer ? FewerGap : 1)) return;
  Color c = Palette::DamageText;
  if (major >= 2) {
    const Color t = Tiers::Color(tier);
    c = {0.6f * t.r + 0.4f, 0.6f * t.g + 0.4f, 0.6f * t.b + 0.4f, 0.6f * t.a + 0.4f};
  }
  if (_fx)
    _fx->Amount("", f.PendingDmg, Vec3(f.Pos.x + Rand::Range(-0.3f, 0.3f), f.Pos.y + 0.7f), c,
                (small ? 26 : 36) + m, 0.8f, false);
  f.PendingDmg = 0;
  f.LastText = now;
}

int Game::KillCoinCount(const FireImp& f) {
  if (f.Big) return 14;
  if (f.CoinMult >= 2) return 6;
  if (f.CoinMult >= 1) return 4;
  return 3;
}

void Game::Extinguish(FireImp* f) {
  // Alive goes first: whatever the effects below set off, this fire never goes out twice.
  if (!f || !f->Alive) return;
  SB_ASSERT_MSG(FireAt(f->Handle) == f, "only a fire on the floor goes out");
  f->Alive = false;
  NoteKill();
  const Vec2 p = f->Pos;

  if (_training._train) {
    f->StartDying(0.14f);
    if (_fx) _fx->Steam(p, 0.45f);
    if (_sfx) _sfx->PlayGap(Sfx::Steam, 0.45f, 0.05f, 0.1f, 1);
    // The training ground counts the kill with its own rules.
    TrainKill(*f);
    return;
  }
  NoteMission(0, 1);
  const bool bossKill = _bossState._boss && f == BossFire();
  f->StartDying(bossKill ? 0.7f : 0.14f);

  // Coins are credited when their sprites reach the counter, not now.
  const double coins = KillCoins(f->CoinMult);
  if (_fx) {
    _fx->Coins(p, coins, KillCoinCount(*f));
    if (f->Big && Comfort::Numbers() != Comfort::Level::Off)
      _fx->Amount("+", coins, Vec3(p + Vec2(-0.2f, 2)), Palette::CoinText, 64, 1, false);
    _fx->Steam(p, f->Big ? 1.6f : 0.85f);
  }
  if (_world && _fire._room)
    _world->Restore(_fire._room.get(), p, f->Big ? Config::BigWaveRadius : Config::WaveRadius);
  if (_sfx) {
    _sfx->PlayGap(Sfx::Steam, 1, 0.05f, 0.15f, Rand::Range(0.9f, 1.15f));
    if (Rand::Value() < 0.12f) _sfx->PlayGap(Sfx::Quack, 0.5f, 0.4f, 0.12f, 1);
  }
  if (f->Big || Rand::Value() < 0.04f) {
    Member* near = nullptr;
    float best = 99;
    for (auto& m : _squadState._squad) {
      const float d = (m.Pos - p).SqrMagnitude();
      if (d < best) {
        best = d;
        near = &m;
      }
    }
    if (near) near->Duck.Face("happy", 0.8f);
  }
  if (f->Big) {
    // A moment of stillness sells the big one; the frame loop gives time back.
    HoldFrame(bossKill ? 0.15f : 0.05f);
    if (bossKill) {
      if (_fx) _fx->Burst(p + Vec2(0, 0.4f), 5, Fx::WaterGlow, 4, -1);
      ShakeScreen(5);
      if (_sfx) _sfx->Play(Sfx::Boom, 1, 0.05f, 0.8f);
    } else {
      if (_fx) _fx->Burst(p + Vec2(0, 0.4f), 2.6f, Fx::WaterGlow, 2, -1);
      if (_sfx) _sfx->Play(Sfx::Boom, 0.7f, 0.05f, 1);
    }
  }

  if (_bossState._boss) {
    // The boss fight ends through its own win rule, never through a floor clear.
    if (bossKill) BossWin();
    return;
  }
  if (_forestState._forest) {
    if (!AnyAlive()) ForestCleared();
    return;
  }
  if (!_defence._defend && !_showcaseState._showcase && _cycle._state == State::Playing && !AnyAlive())
    StartFloorClear();
}

void Game::SplashAround(Vec2 p, float r, double dmg, int tier, const FireImp* except) {
  // Collect first: a hit may put a fire out, and the list must not change under us.
  const float r2 = r * r;
  _fire._fires.Around(p, r, _squadState._tmpFires, [&](const FireImp& f) {
    return f.Alive && f.Floor == _cycle._floor && &f != except && (f.Pos - p).SqrMagnitude() <= r2;
  });
  for (size_t i = 0; i < _squadState._tmpFires.size(); ++i) Damage(_squadState._tmpFires[i], dmg, true, tier);
}

void Game::Knockback(FireImp* f, Vec2 dir) {
  if (!f || !f->Alive || !_fire._room) return;
  const Vec2 n = dir.Normalized();
  if (n.SqrMagnitude() == 0) return;  // no direction, no push
  MoveFire(*f, _fire._room->Resolve(f->Pos + n * (f->Big ? 0.25f : 0.8f), 0.3f));
}

void Game::HitFx(const Shot& s, Vec2 pos, Vec2 dir) {
  if (!_fx) return;
  const float a = Tiers::Size(s.Tier);
  const int m = std::max(Tiers::Major(s.Tier), 0);
  const float fm = float(m);
  const Color c = Tiers::Color(s.Tier);
  switch (s.Kind) {
    case Tool::Extinguisher:
      if (Rand::Value() < 0.5f) _fx->Mist(pos, 0.5f * a);
      break;
    case Tool::WaterGun:
      _fx->Burst(pos, a * (0.45f + 0.12f * fm), c, m, m + 2);
      if (_sfx) _sfx->PlayGap(Sfx::GunHit, 0.35f, 0.04f, 0.15f, 1);
      break;
    case Tool::Cannon:
      _fx->Burst(pos, a * (1.6f + 0.35f * fm), c, m + 1, 2 * m + 10);
      _fx->Ripple(pos, 1.8f * a, 0.7f);
      _fx->Puddle(pos, 1.3f * a);
      if (_sfx) _sfx->PlayGap(Sfx::CannonHit, 0.75f, 0.06f, 0.08f, 1);
      break;
    case Tool::Sprinkler:
      if (Rand::Value() < 0.4f) _fx->Droplets(pos, -dir.Normalized(), 1, 0.07f * a, 2.5f, 60);
      break;
    default: _fx->Burst(pos, 0.5f * a, c, m, 3); break;
  }
}

}  // namespace sb
