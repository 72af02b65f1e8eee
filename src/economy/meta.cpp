// Siren buffs, the auto-upgrade and the prestige move.
#include "core/game.h"

namespace sb {

void Game::TickMeta(float dt) {
  // The best stage follows the stage up.
  if (_stage > _bestStage) _bestStage = _stage;
}
void Game::TickPrestige(float udt) {}
double Game::SeedsIfPrestige() const { return 0; }
void Game::StartAutoUp() {}
void Game::AutoPrestige() {}

}  // namespace sb
