// The bottom and top docks that open every feature, and the sleep, sound and camera buttons.
#include "core/game.h"

namespace sb {

void Game::DrawDock(float vw, float y) {}
void Game::DrawDockRow(const std::vector<DockItem>& items, float vw, float y) {}
void Game::DrawTopDock() {}
int Game::NextLocked(const std::vector<DockItem>& items) const { return -1; }
bool Game::DockDot(const DockItem& d) { return false; }
std::string Game::DockBadge(const DockItem& d) { return {}; }
void Game::OpenDock(const DockItem& d) {}
bool Game::DockOpens(int content) const { return false; }
void Game::DrawCamButton(float vw, float y) {}

}  // namespace sb
