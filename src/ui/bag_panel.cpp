// The tool bag panel.
#include "core/game.h"

namespace sb {

void Game::DrawBag(float vw, float y) {}

}  // namespace sb
