// Forest fires.
#include "core/game.h"

namespace sb {

void Game::StartForest() {}
void Game::TickForest(float dt) {}

}  // namespace sb
