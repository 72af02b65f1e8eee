// How the other subsystems change what the save does: they call these rather than
// writing _save.
#include <string>
#include <utility>

#include "core/game.h"

namespace sb {

void Game::StartFresh() { _save._fresh = true; }

void Game::SetStoreWait(bool waiting) { _save._storeWait = waiting; }

void Game::NoteNewVersion(std::string version) { _update._newVersion = std::move(version); }

void Game::ForgetImport() { _saveCode._importJson.clear(); }

}  // namespace sb
