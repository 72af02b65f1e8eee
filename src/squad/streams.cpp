// The continuous tools: extinguisher jet, hose, sprinkler and drone.
//
// Until their streams and drones exist, each one fires plain shots at its interval,
// so every tool puts fires out.
#include "core/game.h"

namespace sb {

void Game::StopHose(Member& m, bool soft) {
  m.HoseOn = false;
  m.ExtOn = false;
}

void Game::TickExt(Member& m, FireImp* t, float interval, float dt) {
  m.ShotCd -= dt;
  PayShots(m, t, interval);
}

void Game::TickHose(Member& m, FireImp* t, float interval, float dt) {
  m.ShotCd -= dt;
  PayShots(m, t, interval);
}

void Game::TickSprinkler(Member& m, float interval, float dt) {
  // The sprinkler waters around itself rather than at one chosen fire.
  m.ShotCd -= dt;
  if (m.ShotCd > 0) return;
  FireImp* t = NearestFire(m.Pos, m.Info().Range * 1.1f);
  if (!t) {
    m.ShotCd = 0;  // nothing in reach: no debt builds up
    return;
  }
  PayShots(m, t, interval);
}

void Game::TickDrone(Member& m, FireImp* t, float interval, float dt) {
  m.ShotCd -= dt;
  PayShots(m, t, interval);
}

void Game::ShowCharge(Member& m, float k) {}

}  // namespace sb
