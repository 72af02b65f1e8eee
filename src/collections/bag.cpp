// The bag of tools: boxes, merging, and moving tools between the bag and the squad.
#include <string>

#include "core/game.h"
#include "fire/lines.h"
#include "model/tiers.h"
#include "model/tools.h"
#include "presentation/sfx.h"

namespace sb {

namespace {

// "{tool name} {tier}", the detail of the merge log lines.
std::string NameTier(const Item& it) { return Tools::Get(it.Tool).Name + " " + std::to_string(it.Tier); }

bool Mergeable(int tier) { return tier >= 1 && tier < Tiers::Max; }

}  // namespace

Item Game::NewItem(int tier) {
  const Item it{RandomTool(tier), tier, 1.5f};
  Discover(it);
  return it;
}

bool Game::CanDraw() const {
  return (_bagState._boxes > 0 || _economy._gems >= GachaCost) && int(_bagState._bag.size()) < BagSize;
}

void Game::OpenBox() {
  if (!CanDraw()) return;
  if (_bagState._boxes > 0)
    --_bagState._boxes;
  else
    SpendGems(GachaCost);
  // Every box holds the first yellow star.
  const Item it = NewItem(1);
  _bagState._bag.push_back(it);
  NoteMission(2, 1);
  const std::string& name = Tools::Get(it.Tool).Name;
  CutIn(Quips::NewItem(name), Tiers::Color(it.Tier), 0.7f, false, it);
  Log("box", name);
}

bool Game::MergeablePair(int a, int b) const {
  const int n = int(_bagState._bag.size());
  if (a < 0 || b < 0 || a == b || a >= n || b >= n) return false;
  const int tier = _bagState._bag[size_t(a)].Tier;
  return _bagState._bag[size_t(b)].Tier == tier && Mergeable(tier);
}

bool Game::Merge(int a, int b) {
  if (!MergeablePair(a, b)) return false;
  const int tier = _bagState._bag[size_t(a)].Tier;

  // A fresh tool of the next tier, not necessarily either input's.
  const Item made = NewItem(tier + 1);
  _bagState._bag.erase(_bagState._bag.begin() + std::max(a, b));
  _bagState._bag.erase(_bagState._bag.begin() + std::min(a, b));
  _bagState._bag.push_back(made);

  if (_sfx) _sfx->Play(Sfx::Boom, 0.5f, 0, 1.4f);
  const int major = Tiers::Major(made.Tier);
  if (major > Tiers::Major(tier)) {
    CutIn(Tiers::Label(made.Tier) + " " + Tools::Get(made.Tool).Name + "!", Tiers::Color(made.Tier), 0.9f, true,
          made);
  } else if (_sfx) {
    _sfx->Play(Sfx::Clear, 0.6f, 0, 1 + 0.12f * float(major));
  }
  Log("merge", NameTier(made));
  return true;
}

void Game::AutoMerge() {
  // Start over after every merge: the result lands at the end and may pair again.
  bool merged = true;
  while (merged) {
    merged = false;
    for (int i = 0; i < int(_bagState._bag.size()) && !merged; ++i) {
      if (!Mergeable(_bagState._bag[size_t(i)].Tier)) continue;
      for (int j = i + 1; j < int(_bagState._bag.size()); ++j)
        if (_bagState._bag[size_t(j)].Tier == _bagState._bag[size_t(i)].Tier && Merge(i, j)) {
          merged = true;
          break;
        }
    }
  }
}

bool Game::MergeIntoMember(int bagIndex, int memberIndex) {
  if (bagIndex < 0 || bagIndex >= int(_bagState._bag.size()) || memberIndex < 0 ||
      memberIndex >= int(_squadState._squad.size()))
    return false;
  Member& m = _squadState._squad[size_t(memberIndex)];
  const int tier = _bagState._bag[size_t(bagIndex)].Tier;
  if (m.Item.Tier != tier || !Mergeable(tier)) return false;

  // Both tools are used up: the member takes a fresh one of the next tier.
  _bagState._bag.erase(_bagState._bag.begin() + bagIndex);
  const Item made = NewItem(tier + 1);
  Equip(m, made, true);
  if (_sfx) _sfx->Play(Sfx::Boom, 0.5f, 0, 1.4f);
  Log("mergeEquip", NameTier(made));
  return true;
}

void Game::SwapMembers(int a, int b) {
  const int n = int(_squadState._squad.size());
  if (a < 0 || b < 0 || a == b || a >= n || b >= n) return;
  const Item ia = _squadState._squad[size_t(a)].Item, ib = _squadState._squad[size_t(b)].Item;
  EquipMember(size_t(a), ib, true);
  EquipMember(size_t(b), ia, true);
}

void Game::EquipFromBag(int bagIndex, int memberIndex) {
  if (bagIndex < 0 || bagIndex >= int(_bagState._bag.size()) || memberIndex < 0 ||
      memberIndex >= int(_squadState._squad.size()))
    return;
  Member& m = _squadState._squad[size_t(memberIndex)];
  const Item taken = _bagState._bag[size_t(bagIndex)];
  _bagState._bag.erase(_bagState._bag.begin() + bagIndex);
  // The starting cup is not worth keeping: it is dropped for good.
  if (m.Item.Tool != Tool::Cup) {
    _bagState._bag.push_back(m.Item);
    _bagState._bag.back().NewT = 0;  // back from the squad, not new
  }
  Equip(m, taken, true);
}

}  // namespace sb
