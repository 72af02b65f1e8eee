// The bag of tools, boxes and merging.
#include "core/game.h"

namespace sb {

void Game::TickBag(float udt) {
  // Ducks rescued at the join stages come in at the next frame.
  while (_pendingJoins > 0) {
    --_pendingJoins;
    size_t before = _squad.size();
    AddMember(true);
    if (_squad.size() > before) {
      Equip(_squad.back(), NewItem(1), true);
      Log("join", std::to_string(_squad.size()));
    }
  }
}

void Game::AutoBag(float dt) {}
void Game::ApplyTierRequest() { _tierRequested = 0; }

Item Game::NewItem(int tier) { return Item{RandomTool(tier), tier, 0}; }

}  // namespace sb
