// The automatic play's bag step: open boxes, merge, and hand the best tools out, as a
// player would at the bag panel, one tap a frame until nothing is left to do.
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/game.h"
#include "model/tiers.h"
#include "model/tools.h"

namespace sb {

namespace {
constexpr double TierStep = 2.1;  // a tool's water per second, one tier up
}  // namespace

double Game::AutoTierGain(double& cost) const {
  // The weakest member is the cheapest to raise: a tool of its own tier merges into its
  // own, and is built from boxes and the lower tools the bag already holds (a tier-k
  // tool is 2^(k-1) boxes). The starting cup only wants a box's tool.
  cost = 0;
  const Member* weakest = nullptr;
  double total = 0, own = 0;
  for (const Member& m : _squadState._squad) {
    const double out = Tools::IsValid(m.Tool) && m.Tier >= 1
                           ? ShotDamage(m.Tool, m.Tier) / double(ShotInterval(m.Tool, m.Tier, 1))
                           : 0;
    total += out;
    if (m.Item.Tier < Tiers::Max && (!weakest || m.Item.Tier < weakest->Item.Tier)) {
      weakest = &m;
      own = out;
    }
  }
  if (!weakest) return 0;
  const int wanted = std::max(1, weakest->Item.Tier);
  double boxes = std::ldexp(1.0, wanted - 1);
  for (const Item& it : _bagState._bag)
    if (it.Tier >= 1 && it.Tier < wanted) boxes -= std::ldexp(1.0, it.Tier - 1);
  cost = std::max(1.0, boxes) * GachaCost;
  // A tier more is 2.1 times the member's water.
  const double share = total > 0 ? own / total : 1;
  return std::log1p((TierStep - 1) * share);
}

double Game::AutoToolWorth() const {
  double boxes = 0;
  for (const Member& m : _squadState._squad)
    if (m.Item.Tier >= 1) boxes += std::ldexp(1.0, m.Item.Tier - 1);
  for (const Item& it : _bagState._bag)
    if (it.Tier >= 1) boxes += std::ldexp(1.0, it.Tier - 1);
  return boxes * GachaCost;
}

double Game::AutoGemSaving() const {
  // The wardrobe's next item (the one its step buys, at its price and 100 more) is saved
  // for while it adds more power per gem than the boxes toward the squad's next tier,
  // and while the clothes, it included, cost no more than a share of the tools' worth:
  // the clothes' power grows fast at first, but the tools keep their part of every gem.
  if (std::max(_cycle._stage, _cycle._bestStage) < SkinUnlockStage || _squadState._squad.empty()) return 0;
  for (int k = 0; k < int(Skins().size()); ++k) {
    const Skin& s = Skins()[size_t(k)];
    if (s.Type == 2 || OwnSkin(k)) continue;
    double clothes = s.Price;
    for (int j = 0; j < int(Skins().size()); ++j)
      if (OwnSkin(j)) clothes += Skins()[size_t(j)].Price;
    if (clothes > AutoWardrobeShare * AutoToolWorth()) return 0;
    const double power = SkinPower();
    const double skinGain = std::log((power + 0.01 * s.Atk) / power) / s.Price;
    double cost = 0;
    const double tierGain = AutoTierGain(cost);
    return cost > 0 && skinGain >= tierGain / cost ? s.Price + 100.0 : 0;
  }
  return 0;
}

std::optional<Command> Game::NextBagStep() const {
  // Free boxes are always opened. Boxes bought with gems wait for the merges and the
  // hand-outs, so the choice between them and the wardrobe sees the squad as it stands.
  if (CanDraw() && _bagState._boxes > 0) return Command{CommandKind::OpenBox};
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
  // Bought boxes leave in hand what the wardrobe is saved for.
  if (CanDraw() && _economy._gems >= GachaCost + AutoGemSaving()) return Command{CommandKind::OpenBox};
  return std::nullopt;
}

void Game::AutoBag(float dt) {
  _automation._autoBagT -= dt;
  if (_automation._autoBagT > 0) return;
  // A step a frame while there is one, each decided on what the last one left; then a
  // second of game time's rest (also after a long run of steps, however full the bag).
  const std::optional<Command> step = _automation._autoBagSteps < AutoBagBurst ? NextBagStep() : std::nullopt;
  if (step) {
    Raise(*step);
    ++_automation._autoBagSteps;
    _automation._autoBagT = 0;
    return;
  }
  _automation._autoBagSteps = 0;
  _automation._autoBagT = 1;
}

}  // namespace sb
