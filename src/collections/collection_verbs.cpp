// How the daily rewards and the save fill the collections: they call these rather
// than writing the bag or the pets' state.
#include "base/amounts.h"
#include "core/game.h"

namespace sb {

void Game::CreditSnacks(double acorns) { Credit(_pets._snacks, acorns); }

void Game::PutInBag(const Item& item) { _bagState._bag.push_back(item); }

void Game::SetSnacks(double acorns) { _pets._snacks = acorns; }

}  // namespace sb
