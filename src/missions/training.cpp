// The training ground.
#include "core/game.h"

namespace sb {

void Game::StartTraining() {}
void Game::TickTraining(float dt) {}

}  // namespace sb
