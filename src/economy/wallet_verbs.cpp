// How the other subsystems pay and are paid: they call these rather than writing the
// player's gems or the waiting rewards themselves.
#include <algorithm>

#include "base/amounts.h"
#include "core/game.h"

namespace sb {

void Game::CreditGems(double gems) { Credit(_economy._gems, gems); }

void Game::SpendGems(double gems) { _economy._gems -= gems; }

void Game::TopUpGems(double atLeast) { _economy._gems = std::max(_economy._gems, atLeast); }

void Game::NoteSleepKill() {
  if (_sleepState._sleep) ++_sleepState._sleepKills;
}

void Game::PendReward(double gems, double acorns) {
  _daily._pendGems += gems;
  _daily._pendAcorns += acorns;
}

void Game::EaseCardPunch(float udt) {
  for (float& p : _economy._punch) p = std::max(0.f, p - 8 * udt);
}

}  // namespace sb
