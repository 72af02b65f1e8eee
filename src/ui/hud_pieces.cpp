// Pieces the panels share: the member card, the tool icon and the gear stat badge.
#include "core/game.h"

namespace sb {

void Game::DrawMemberCard(Rect r, const Member& mb, int i, bool target) {}
bool Game::DrawToolIcon(Rect r, const Item& it) { return false; }
SpritePtr Game::StatIcon(const Gear& g) { return nullptr; }
void Game::DrawStatBadge(const Gear& g, Rect pic) {}

}  // namespace sb
