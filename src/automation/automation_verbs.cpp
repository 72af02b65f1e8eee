// What the rest of the game tells the automation: they call these rather than writing
// _automation or _cmd.
#include "core/game.h"
#include "platform/time.h"

namespace sb {

void Game::NoteFloorClearTime() { _automation._clearTimes.push_back(Time::Now()); }

void Game::RefuseRun() { _cmd._refused = true; }

void Game::ForgetAffordable() { _automation._affordSince = -1; }

}  // namespace sb
