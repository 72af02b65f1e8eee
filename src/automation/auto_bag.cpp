// The automatic play's bag step: open boxes, merge, and hand the best tools out, as a
// player would at the bag panel, one tap a frame until nothing is left to do.
#include <algorithm>
#include <optional>

#include "core/game.h"
#include "model/tiers.h"

namespace sb {

std::optional<Command> Game::NextBagStep() const {
  // Past the wardrobe's stage the box draw leaves gems in hand for the wardrobe and
  // ride steps, which wait for 200: a box bought at every 100 would keep them from
  // ever running. After a ride draw it is the boxes' turn, which buys one at 100 (the
  // ride draws would otherwise take every gem above 200). Free boxes are always opened.
  const bool keep = std::max(_cycle._stage, _cycle._bestStage) >= SkinUnlockStage && !_automation._boxTurn;
  if (CanDraw() && (_bagState._boxes > 0 || !keep || _economy._gems >= GachaCost + AutoGemKeep))
    return Command{CommandKind::OpenBox};
  if (CanMergeAny()) return Command{CommandKind::BagAutoMerge};
  // From the back of the bag: a tool of a member's tier merges into that member.
  for (int k = int(_bagState._bag.size()) - 1; k >= 0; --k)
    for (int i = 0; i < int(_squadState._squad.size()); ++i)
      if (_squadState._squad[size_t(i)].Item.Tier == _bagState._bag[size_t(k)].Tier &&
          _bagState._bag[size_t(k)].Tier >= 1 && _bagState._bag[size_t(k)].Tier < Tiers::Max)
        return Command{CommandKind::BagToMember, k, i, BagCode(k)};
  // Then each member takes the best tool above its own, the earliest on a tie.
  for (int i = 0; i < int(_squadState._squad.size()); ++i) {
    const int own = _squadState._squad[size_t(i)].Item.Tier;
    int best = -1;
    for (int k = 0; k < int(_bagState._bag.size()); ++k)
      if (_bagState._bag[size_t(k)].Tier > own &&
          (best < 0 || _bagState._bag[size_t(k)].Tier > _bagState._bag[size_t(best)].Tier))
        best = k;
    if (best >= 0) return Command{CommandKind::BagToMember, best, i, BagCode(best)};
  }
  return std::nullopt;
}

void Game::AutoBag(float dt) {
  _automation._autoBagT -= dt;
  if (_automation._autoBagT > 0) return;
  // A step a frame while there is one, each decided on what the last one left; then a
  // second of game time's rest (also after a long run of steps, however full the bag).
  const std::optional<Command> step = _automation._autoBagSteps < AutoBagBurst ? NextBagStep() : std::nullopt;
  if (step) {
    // A box bought with gems hands the next gems back to the ride draws.
    if (step->Kind == CommandKind::OpenBox && _bagState._boxes == 0) _automation._boxTurn = false;
    Raise(*step);
    ++_automation._autoBagSteps;
    _automation._autoBagT = 0;
    return;
  }
  _automation._autoBagSteps = 0;
  _automation._autoBagT = 1;
}

}  // namespace sb
