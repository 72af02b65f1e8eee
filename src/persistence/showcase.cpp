// The effects showcase that walks through every tool and tier.
#include "core/game.h"

namespace sb {

void Game::StartShowcase() { _showcase = true; }
void Game::ApplyShowcase() {}
void Game::TickShowcase(float dt) {}

}  // namespace sb
