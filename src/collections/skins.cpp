// Pets and the wardrobe.
#include "core/game.h"

namespace sb {

void Game::ApplySkin(int member) {}

}  // namespace sb
