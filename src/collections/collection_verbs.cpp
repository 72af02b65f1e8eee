// How the daily rewards and the save fill the collections: they call these rather
// than writing the bag or the pets' state.
#include "base/amounts.h"
#include "core/game.h"

namespace sb {

void Game::CreditSnacks(double acorns) { Credit(_pets._snacks, acorns); }

void Game::PutInBag(const Item& item) { _bagState._bag.push_back(item); }

void Game::SetSnacks(double acorns) { _pets._snacks = acorns; }

void Game::SetUpTestPets() {
  _pets._petLv = {1, 2, 3, 4, 1, 2, 3, 4};
  _pets._petOn = {0, 6};
  _pets._snacks = 200;
}

void Game::SetUpTestSkins() {
  _skins._skinOwned = (1 << 24) - 1;
  _skins._skinOn = {8, 9, 19};
  _skins._neckOn = {20, 23, 22};
}

}  // namespace sb
