// The bag of tools, boxes and merging.
#include "core/game.h"

namespace sb {

void Game::TickBag(float udt) {
  // Ducks rescued at the join stages come in at the next frame.
  while (_pendingJoins > 0) {
    --_pendingJoins;
    AddMember(true);  // equips, announces and logs the newcomer
  }
}

void Game::AutoBag(float dt) {}
bool Game::BagAlert() const { return false; }
void Game::ApplyTierRequest() { _tierRequested = 0; }

Item Game::NewItem(int tier) { return Item{RandomTool(tier), tier, 0}; }

}  // namespace sb
