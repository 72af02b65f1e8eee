// The debug panel with its measurements and cheat buttons, and the on-screen error list.
#include "core/game.h"

namespace sb {

void Game::DrawDebug() {}
void Game::DrawErrors(float vw, float vh) {}

}  // namespace sb
