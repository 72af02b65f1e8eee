// The command line's collection panels: the wardrobe, the pets, and gear drawn in bulk
// to look at fairies and rides on the squad and in their panel.
#include "core/game.h"

namespace sb {

void Game::OpenCollectionPanelArg() {
  const std::string& p = _panelArg;
  if (p == "skin") _skinOpen = true;
  if (p == "pet") _petOpen = true;
  if (p == "rides") {
    const int tiers[3] = {2, 10, 16};
    for (int i = 0; i < 3; ++i) {
      Gear g;
      g.Kind = 1;
      g.Tier = tiers[i];
      g.Stat = i % 3;
      _tubeOn[size_t(i)] = g;
      SeeGear(g);
    }
    RefreshGearVisuals();
  }
  if (p == "gearon" || p == "gear") {
    _snacks = 600;
    for (int i = 0; i < 10; ++i) DrawGear(0);
    _gems = 600;
    for (int i = 0; i < 8; ++i) DrawGear(1);
    if (p == "gear") {
      _gearOpen = true;
      _gearKind = 0;
    }
  }
  if (p == "geardex") {
    _snacks = 600;
    for (int i = 0; i < 10; ++i) DrawGear(0);
    MergeGear(0);
    _gearOpen = _gearDex = true;
    _gearKind = 0;
  }
}

}  // namespace sb
