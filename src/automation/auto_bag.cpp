// The automatic play's bag step: open boxes, merge, and hand the best tools out.
#include <algorithm>

#include "core/game.h"

namespace sb {

void Game::AutoBag(float dt) {
  _autoBagT -= dt;
  if (_autoBagT > 0) return;
  _autoBagT = 1;

  // Past the wardrobe's stage the box draw leaves gems in hand for the wardrobe and
  // ride steps, which wait for 200: a box bought at every 100 would keep them from
  // ever running. Free boxes are always opened.
  const bool keep = std::max(_stage, _bestStage) >= SkinUnlockStage;
  while (CanDraw() && (_boxes > 0 || !keep || _gems >= GachaCost + AutoGemKeep)) OpenBox();
  AutoMerge();
  // From the back of the bag: a tool of a member's tier merges into that member.
  for (int k = int(_bag.size()) - 1; k >= 0; --k)
    for (int i = 0; i < int(_squad.size()); ++i)
      if (k < int(_bag.size()) && _squad[size_t(i)].Item.Tier == _bag[size_t(k)].Tier && MergeIntoMember(k, i))
        break;
  // Then each member takes the best tool above its own, the earliest on a tie.
  for (int i = 0; i < int(_squad.size()); ++i) {
    const int own = _squad[size_t(i)].Item.Tier;
    int best = -1;
    for (int k = 0; k < int(_bag.size()); ++k)
      if (_bag[size_t(k)].Tier > own && (best < 0 || _bag[size_t(k)].Tier > _bag[size_t(best)].Tier)) best = k;
    if (best >= 0) EquipFromBag(best, i);
  }
}

}  // namespace sb
