// Daily content: unlock announcements, missions and tickets.
#include <algorithm>

#include "core/game.h"

namespace sb {

bool Game::Unlocked(int i) const {
  if (i < 0 || i >= int(Contents.size())) return false;
  if (std::max(_stage, _bestStage) >= Contents[size_t(i)].Unlock) return true;
  return i == 2 && _seeds > 0;
}

void Game::TickUnlocks() {}
void Game::RefreshMissions() {}
void Game::NoteMission(int i, int n) {}
void Game::ClaimPending(int mult) {}
void Game::AutoDaily(int r) {}
void Game::RefreshTickets() {}
void Game::RefreshForestTickets() {}
void Game::RefreshDefendTickets() {}
bool Game::SupplyReady() const { return false; }
bool Game::AnyMissionReady() const { return false; }

}  // namespace sb
