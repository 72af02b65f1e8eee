// What the siren buffs and the permanent upgrades add to the multipliers.
#include "core/game.h"

namespace sb {

bool Game::AnyBuff() const {
  for (float t : _economy._buffT)
    if (t > 0) return true;
  return false;
}

bool Game::AllBuffs() const {
  for (float t : _economy._buffT)
    if (t <= 0) return false;
  return true;
}

int Game::BuffX(int i) const {
  // There are three buffs; any other index has none running.
  if (i < 0 || i >= int(_economy._buffT.size()) || _economy._buffT[size_t(i)] <= 0) return 1;
  return AllBuffs() ? 3 : 2;
}

double Game::PermPower() const { return 1 + PermStep[0] * 0.01 * _economy._perm[0]; }
float Game::PermSpeed() const { return 1 + float(PermStep[1]) * 0.01f * float(_economy._perm[1]); }
double Game::PermCoin() const { return 1 + PermStep[2] * 0.01 * _economy._perm[2]; }

}  // namespace sb
