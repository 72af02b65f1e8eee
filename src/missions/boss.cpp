// The big fire on the roof.
#include "core/game.h"

namespace sb {

bool Game::SideModeFree() const { return !InSideMode() && _prestT < 0 && _loadT <= 0; }

void Game::StartBoss() {}
void Game::LeaveBoss() {
  _boss = false;
  _state = State::Playing;
  _stateT = 0;
}
void Game::AutoBoss() {
  if (_state == State::Playing && !InSideMode() && _prestT < 0) AutoPrestige();
}
void Game::TickBoss(float dt) {}

}  // namespace sb
