// How the floor cycle, the missions and the showcase change the room and its fires:
// they call these rather than writing _fire.
#include "core/game.h"
#include "model/room.h"
#include "presentation/world.h"

namespace sb {

void Game::EnterRoom(std::unique_ptr<Room> room) { _fire._room = std::move(room); }

void Game::LeaveRoom() {
  if (_fire._room && _world) _world->DestroyRoom(_fire._room.get());
  _fire._room.reset();
  ClearFloorContents();
}

FireImp* Game::AddFire(std::unique_ptr<FireImp> fire) { return _fire._fires.push_back(std::move(fire)); }

void Game::ReserveFires(size_t n) { _fire._fires.reserve(n); }

void Game::DouseAllFires(float dying) {
  for (auto& f : _fire._fires)
    if (f->Alive) {
      f->Alive = false;
      f->StartDying(dying);
    }
}

void Game::RescueAll() {
  for (auto& s : _fire._survivors) RescueOne(*s);
}

}  // namespace sb
