// Panels and modes opened from the command line, and the scripted test scenarios.
#include "core/game.h"

namespace sb {

void Game::OpenPanelArg() {
  if (_panelArg == "load") ShowLoading();
  // The boss menu, or a fight at once; the fight starts through the same request and
  // guard as the menu's button.
  if (_panelArg == "boss") _bossMenu = true;
  if (_panelArg == "goboss") _bossRequested = true;
}

void Game::TickPanelScenario() {}

}  // namespace sb
