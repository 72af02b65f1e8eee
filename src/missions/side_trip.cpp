// The trip every side mission makes: from a floor to its arena and back again, the
// squad's line-up on arrival, and the way out when a jump ends a mission early.
#include "core/game.h"
#include "model/room.h"
#include "platform/scene.h"
#include "presentation/world.h"

namespace sb {

int Game::LeaveFloor() {
  ClearShots();
  for (auto& m : _squad) StopHose(m, false);
  const int back = _floor < 5 ? _floor : 0;
  if (_room && _world) _world->DestroyRoom(_room.get());
  _room.reset();
  ClearFloorContents();
  return back;
}

void Game::BackToFloor(int floor, bool loading) {
  for (auto& m : _squad) StopHose(m, false);
  StartFloor(floor);  // the floor starts over with all its fires
  _state = State::Playing;
  _stateT = 0;
  if (loading) ShowLoading();
  SnapCamera();
  _fade = 1;
}

void Game::LineUp(Vec2 base, Vec2 step) {
  for (size_t i = 0; i < _squad.size(); ++i) {
    Member& m = _squad[i];
    const Vec2 p = base + step * float(i);
    m.Pos = _room ? _room->Clamp(p) : p;
    m.Moving = false;
    m.Target = {};
    if (m.DuckNode) m.DuckNode->SetPosition(Vec3(m.Pos));
  }
}

void Game::SquadEmote(std::string_view emote, float dur) {
  for (auto& m : _squad) m.Duck.Emote(emote, dur);
}

void Game::DropSideMission() {
  _train = _forest = _defend = false;
  _trainRespawn = 0;
  _forestWinPending = false;
  _forestWildAcorns = 0;
  ClearWilds();
  if (_defendCrate) Scene::Destroy(_defendCrate);
  _defendCrate = nullptr;
  _crateParts = {};
}

}  // namespace sb
