// How the other subsystems change what the save does: they call these rather than
// writing _save.
#include "core/game.h"

namespace sb {

void Game::StartFresh() { _save._fresh = true; }

}  // namespace sb
