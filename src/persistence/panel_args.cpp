// Panels and modes opened from the command line, and the scripted test scenarios.
#include "core/game.h"
#include "squad/tiers.h"
#include "squad/tools.h"

namespace sb {

void Game::OpenPanelArg() {
  if (_panelArg == "load") ShowLoading();
  if (_panelArg == "bag") _bagOpen = true;
  if (_panelArg == "dexd") {
    // Every pair found, and the detail of the balloon open.
    for (Tool t : Tools::DexOrder())
      for (int j = 0; j < Tiers::MajorCount; ++j) Discover(Item{t, 3 * j + 1, 0});
    _bagOpen = _dexOpen = true;
    _dexTool = int(Tool::Balloon);
  }
}

void Game::TickPanelScenario() {}

}  // namespace sb
