// The supply defence.
#include "core/game.h"

namespace sb {

void Game::StartDefend() {}
void Game::TickDefend(float dt) {}

}  // namespace sb
