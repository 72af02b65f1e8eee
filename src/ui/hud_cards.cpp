// The row of three upgrade cards with their water fill.
#include "core/game.h"

namespace sb {

void Game::DrawCards(float vw, float vh, float scale) {}
void Game::DrawBalloonCard(Rect r, float fill, bool full, int idx) {}
void Game::DrawCardWater(Rect ri, float fill, bool full, int idx, Color bg) {}

}  // namespace sb
