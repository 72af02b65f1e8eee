// The automatic play's move to a new district: made once a floor holds the squad a while
// and the seeds it pays lift the permanent upgrades enough to make up for the climb back;
// then the seeds are spent.
#include <cmath>

#include "base/config.h"
#include "core/game.h"
#include "platform/time.h"

namespace sb {

int Game::AutoPermPick(const std::array<int, 3>& perm) {
  int pick = 0;
  for (int i = 1; i < int(perm.size()); ++i)
    if (PermCost(perm[size_t(i)]) < PermCost(perm[size_t(pick)])) pick = i;
  return pick;
}

std::array<int, 3> Game::AutoPermBuys(double& seeds, std::array<int, 3> perm) {
  for (int n = 0; n < AutoPermMost; ++n) {
    const int pick = AutoPermPick(perm);
    const double cost = PermCost(perm[size_t(pick)]);
    if (seeds < cost) break;
    seeds -= cost;
    ++perm[size_t(pick)];
  }
  return perm;
}

double Game::AutoPermStrength(const std::array<int, 3>& perm) {
  // Water and spray multiply the squad's output; coins raise the cards, and a card's
  // 1.077 more water a level costs 1.38 times the last, so coins count to that power.
  const double coinPow = std::log(Config::PressureMult) / std::log(Config::CardCostMult);
  return (1 + PermStep[0] * 0.01 * perm[0]) * (1 + PermStep[1] * 0.01 * perm[1]) *
         std::pow(1 + PermStep[2] * 0.01 * perm[2], coinPow);
}

double Game::AutoPrestigeGain() const {
  double seeds = _economy._seeds + SeedsIfPrestige() * AutoClaimMult;
  return AutoPermStrength(AutoPermBuys(seeds, _economy._perm)) / AutoPermStrength(_economy._perm);
}

bool Game::AutoPrestigeDue() const {
  if (SeedsIfPrestige() < 20 || !SideModeFree()) return false;
  // Late in a run the seeds buy few levels at a time and the climb back is long: the
  // squad then holds its best floor and grows there rather than moving for little.
  return Time::Now() - _cycle._stageStartT > AutoSlowFloor && AutoPrestigeGain() >= AutoPrestigeWorth;
}

void Game::AutoPrestige() {
  // The seeds of a move arrive with its reset; the first call after the move spends
  // them, the cheapest first: the purchases are worked out here, on a copy, and raised
  // together.
  if (_automation._autoPermDue && _economy._prestT < 0) {
    _automation._autoPermDue = false;
    double seeds = _economy._seeds;
    std::array<int, 3> perm = _economy._perm;
    for (int n = 0; n < AutoPermMost; ++n) {
      const int pick = AutoPermPick(perm);
      const double cost = PermCost(perm[size_t(pick)]);
      if (seeds < cost || !Raise({CommandKind::PermBuy, pick})) break;
      seeds -= cost;
      ++perm[size_t(pick)];
    }
  }
  // A move the guard would refuse is not asked for (Prestige's own guard). It is made
  // with the "X3" button, like the automatic play's other rewards.
  if (AutoPrestigeDue() && Raise({CommandKind::Prestige, AutoClaimMult})) _automation._autoPermDue = true;
}

}  // namespace sb
