// The bag's hints, its per-frame upkeep and the debug tier step.
#include <algorithm>
#include <string>

#include "core/game.h"
#include "model/tiers.h"
#include "model/tools.h"
#include "presentation/fx.h"
#include "presentation/sfx.h"

namespace sb {

bool Game::CanMergeAny() const {
  // Only tiers 1 to 17 merge: a stored tier-0 item pairs with nothing.
  std::array<int, Tiers::Max + 1> count{};
  for (const Item& it : _bagState._bag)
    if (it.Tier >= 1 && it.Tier < Tiers::Max && ++count[size_t(it.Tier)] >= 2) return true;
  return false;
}

bool Game::BetterInBag() const {
  int best = -1;
  for (const Item& it : _bagState._bag) best = std::max(best, it.Tier);
  if (best < 0) return false;
  for (const Member& m : _squadState._squad)
    if (m.Item.Tier < best) return true;
  return false;
}

bool Game::MergeableWithSquad() const {
  for (const Member& m : _squadState._squad) {
    const int t = m.Item.Tier;
    if (t < 1 || t >= Tiers::Max) continue;
    for (const Item& it : _bagState._bag)
      if (it.Tier == t) return true;
  }
  return false;
}

bool Game::BagAlert() const { return CanDraw() || CanMergeAny() || BetterInBag() || MergeableWithSquad(); }

void Game::TickBag(float udt) {
  for (Item& it : _bagState._bag) it.NewT = std::max(0.f, it.NewT - udt);
  if (_automation._infGems) TopUpGems(100000);
  // Ducks rescued at the join stages come in at the next frame.
  TakeInJoins();
}

void Game::StepTier(Member& member, int step) {
  Member* m = &member;
  const int tier = std::clamp(m->Tier + step, 1, Tiers::Max);
  if (tier == m->Tier) return;
  // The tool stays; only its tier moves.
  m->Tier = tier;
  m->Item.Tier = tier;
  const Color c = Tiers::Color(tier);
  m->Duck.SetTier(tier, c);
  StopHose(*m, false);
  const std::string& name = m->Info().Name;
  if (_fx) {
    _fx->Text(Tiers::Label(tier) + " " + name + "!", Vec3(m->Pos + Vec2(0.6f, 1.6f)), c, 42, 1.4f, false);
    _fx->Ring(m->Pos, 1.2f + 0.4f * float(Tiers::Major(tier)), c);
  }
  if (_sfx) _sfx->Play(Sfx::Buy, 0.8f, 0, 0.8f + 0.12f * float(tier));
  Log("tier", name + " " + std::to_string(tier));
}

}  // namespace sb
