// The displays of the side missions: training ground, forest fires, supply defence.
#include "core/game.h"

namespace sb {

void Game::DrawTrainingHud() {}
void Game::DrawForestHud() {}
void Game::DrawDefendHud() {}

}  // namespace sb
