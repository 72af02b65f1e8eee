// The command line's gear: rides put into the slots, and fairies and rides drawn in bulk
// to look at them on the squad and in their panel.
#include <string_view>

#include "core/game.h"

namespace sb {

void Game::GearPanelArg(std::string_view p) {
  if (p == "rides") {
    const int tiers[3] = {2, 10, 16};
    for (int i = 0; i < 3; ++i) {
      Gear g;
      g.Kind = 1;
      g.Tier = tiers[i];
      g.Stat = i % 3;
      WearTube(size_t(i), g);
      SeeGear(g);
    }
    RefreshGearVisuals();
  }
  if (p == "gearon" || p == "gear") {
    SetSnacks(600);
    for (int i = 0; i < 10; ++i) DrawGear(0);
    SetGems(600);
    for (int i = 0; i < 8; ++i) DrawGear(1);
    if (p == "gear") ShowGearPanel(ReachDockEntry(5), false);
  }
  if (p == "geardex") {
    SetSnacks(600);
    for (int i = 0; i < 10; ++i) DrawGear(0);
    MergeGear(0);
    ShowGearPanel(ReachDockEntry(5), true);
  }
}

}  // namespace sb
