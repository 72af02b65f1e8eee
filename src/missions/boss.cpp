// The big fire on the roof.
#include "core/game.h"

namespace sb {

void Game::StartBoss() {}
void Game::AutoBoss() {}
void Game::TickBoss(float dt) {}

}  // namespace sb
