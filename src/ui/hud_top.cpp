// The top bar, the world texts, the boss timer and the cut-in band.
#include "core/game.h"

namespace sb {

void Game::DrawTopBar(float vw) {}
void Game::DrawWorldTexts(float scale) {}
void Game::DrawBossTimer(float vw) {}
void Game::DrawCutIn(float vw, float vh) {}

}  // namespace sb
