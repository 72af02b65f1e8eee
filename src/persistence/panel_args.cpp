// Panels and modes opened from the command line, and the scripted test scenarios.
#include <string>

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
  // The siren panel with the fire-power buff running and the other two ready.
  if (_panelArg == "siren") {
    StartBuff(0);
    _sirenOpen = true;
  }
  // All three buffs at once: the cut-in over the siren panel.
  if (_panelArg == "sirens") {
    for (int i = 0; i < 3; ++i) StartBuff(i);
    _sirenOpen = true;
  }
  // The prestige panel with seeds for a few levels; the scenario buys one (below).
  if (_panelArg == "meta") {
    _seeds = 20;
    _metaOpen = true;
  }
  // The boss menu, or a fight at once; the fight starts through the same request and
  // guard as the menu's button.
  if (_panelArg == "boss") _bossMenu = true;
  if (_panelArg == "goboss") _bossRequested = true;
}

void Game::TickPanelScenario() {
  const double now = Clock();
  const auto levels = [this] {
    return std::to_string(_lv[0]) + "/" + std::to_string(_lv[1]) + "/" + std::to_string(_lv[2]);
  };
  if (_panelArg == "prestige") {
    if (!_testPrest && now >= 25) {
      _testPrest = true;
      _lv = {12, 10, 8};
      Log("test", "before lv " + levels());
      Prestige(1);
    }
    if (!_testPrest2 && now >= 28) {
      _testPrest2 = true;
      Log("test", "after lv " + levels() + " stage " + std::to_string(_stage));
    }
  }
  if (_panelArg == "meta" && !_testPrest && now >= 6) {
    _testPrest = true;
    BuyPerm(0);
  }
}

}  // namespace sb
