// The interface pass: the heads-up display, the dock and the panels.
#include "core/game.h"

namespace sb {

void Game::DrawInterface() {
  if (!_cam || !_room) return;
  BuildStyles();
}

void Game::BuildStyles() {
  if (_stylesBuilt) return;
  _stylesBuilt = true;
}

}  // namespace sb
