// The save record: when the game saves and what it loads.
#include "core/game.h"
#include "persistence/save_data.h"

namespace sb {

void Game::Save() {
  if (_fresh || !_room) return;
}

bool Game::TryLoad() { return false; }

void Game::TickSave(float udt) {}

void Game::ResetSave() { _fresh = true; }

}  // namespace sb
