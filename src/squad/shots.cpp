// Projectiles, streams and drones of the squad.
#include "core/game.h"

namespace sb {

void Game::InitShots() {}
void Game::ClearShots() {
  for (auto& s : _shotPool) s.Active = false;
  for (auto& p : _patches) p.Active = false;
  for (auto& p : _pops) p.Active = false;
}
void Game::TickShots(float dt) {}
void Game::TickDrones(float dt) {}

}  // namespace sb
