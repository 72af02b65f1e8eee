// The collection book: every (tool, star colour) pair the player has ever held.
#include "core/game.h"
#include "model/tiers.h"
#include "model/tools.h"

namespace sb {

void Game::Discover(const Item& it) {
  // The starting cup and tier-0 items are no find.
  if (it.Tier < 1 || it.Tool == Tool::Cup || !Tools::IsValid(it.Tool)) return;
  _bagState._dex.insert(int(it.Tool) * 10 + Tiers::Major(it.Tier));
}

bool Game::Discovered(Tool t, int major) const { return _bagState._dex.count(int(t) * 10 + major) > 0; }

int Game::FirstMajor(Tool t) {
  const auto& pools = Tools::Pools();
  for (int j = 0; j < Tools::PoolCount; ++j)
    for (Tool p : pools[size_t(j)])
      if (p == t) return j;
  return 0;
}

int Game::LastMajor(Tool t) {
  const auto& pools = Tools::Pools();
  for (int j = Tools::PoolCount - 1; j >= 0; --j)
    for (Tool p : pools[size_t(j)])
      if (p == t) return j;
  return Tools::PoolCount - 1;
}

}  // namespace sb
