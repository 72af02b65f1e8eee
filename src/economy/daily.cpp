// Daily content: unlock announcements, missions and tickets.
#include "core/game.h"

namespace sb {

void Game::TickUnlocks() {}
void Game::RefreshMissions() {}
void Game::RefreshTickets() {}

}  // namespace sb
