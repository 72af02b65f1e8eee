// Gear: water fairies and rides.
#include "core/game.h"

namespace sb {

void Game::TickGear(float dt) {}
void Game::RefreshGearVisuals() {}
void Game::AutoGear(int r) {}

}  // namespace sb
