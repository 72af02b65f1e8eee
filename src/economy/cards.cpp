// Coins, gems and the three upgrade cards.
#include "core/game.h"

namespace sb {

void Game::ProcessCards(float udt) {}
void Game::AutoPlay() {}
void Game::OnCoinArrived(double amount) { _coins += amount; }

}  // namespace sb
