// The meta panels: sleep screen, effect gallery bar and the loading screen.
#include "core/game.h"

namespace sb {

void Game::DrawSleep(float vw, float vh) {}
void Game::DrawShowcase(float vw) {}
void Game::DrawLoading(float vw, float vh) {}

}  // namespace sb
