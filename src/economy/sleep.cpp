// The battery-saving sleep screen.
#include "core/game.h"

namespace sb {

void Game::TickSleep(float udt) {}
void Game::EnterSleep() {}

}  // namespace sb
