// Projectiles, and the shots of each tool kind.
//
// Until flying projectiles exist, every kind lands its shot on the target at once
// (LandShot): fires go out, coins fly, and each Emit method is where its projectile
// will be launched instead.
#include "core/game.h"
#include "presentation/fx.h"

namespace sb {

void Game::InitShots() {}
void Game::ClearShots() {
  for (auto& s : _shotPool) s.Active = false;
  for (auto& p : _patches) p.Active = false;
  for (auto& p : _pops) p.Active = false;
}
void Game::TickShots(float dt) {}
void Game::TickDrones(float dt) {}

void Game::Emit(Member& m, FireImp* t) {
  _emitTool = m.Tool;
  switch (m.Tool) {
    case Tool::Cup: EmitCup(m, t); break;
    case Tool::WaterGun: EmitWaterGun(m, t); break;
    case Tool::Balloon: EmitBalloon(m, t); break;
    case Tool::Cannon: EmitCannon(m, t); break;
    case Tool::Foam: EmitFoam(m, t); break;
    case Tool::Mortar: EmitMortar(m, t); break;
    // The continuous tools' ticks land as small hits.
    default: LandShot(m, t, true); break;
  }
}

void Game::EmitCup(Member& m, FireImp* t) { LandShot(m, t, false); }
void Game::EmitWaterGun(Member& m, FireImp* t) { LandShot(m, t, false); }
void Game::EmitBalloon(Member& m, FireImp* t) { LandShot(m, t, false); }
void Game::EmitCannon(Member& m, FireImp* t) { LandShot(m, t, false); }
void Game::EmitFoam(Member& m, FireImp* t) { LandShot(m, t, false); }
void Game::EmitMortar(Member& m, FireImp* t) { LandShot(m, t, false); }

void Game::LandShot(Member& m, FireImp* t, bool small) {
  if (!t || !t->Alive) return;
  m.Duck.Recoil();
  Shot s;
  s.Kind = m.Tool;
  s.Tier = m.Tier;
  s.Pos = t->Pos;
  const Vec2 dir = (t->Pos - m.Pos).Normalized();
  HitFx(s, t->Pos, dir);
  Damage(t, ShotDamage(m.Tool, m.Tier), small, m.Tier);
}

}  // namespace sb
