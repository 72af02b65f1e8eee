// The effects showcase that walks through every tool and tier.
#include "core/game.h"

namespace sb {

void Game::StartShowcase() {
  _showcase = true;
  _bagOpen = _dexOpen = false;
}
void Game::ApplyShowcase() {}
void Game::TickShowcase(float dt) {}

}  // namespace sb
