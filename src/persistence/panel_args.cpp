// Panels and modes opened from the command line, and the scripted test scenarios.
#include "core/game.h"

namespace sb {

void Game::OpenPanelArg() {
  if (_panelArg == "load") ShowLoading();
  OpenCollectionPanelArg();
}

void Game::TickPanelScenario() {}

}  // namespace sb
