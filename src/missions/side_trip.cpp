// The trip every side mission makes: from a floor to its arena and back again, the
// squad's line-up on arrival, and the way out when a jump ends a mission early.
#include "core/game.h"
#include "model/room.h"
#include "platform/scene.h"
#include "presentation/world.h"

namespace sb {

int Game::LeaveFloor() {
  ClearShots();
  for (auto& m : _squadState._squad) StopHose(m, false);
  const int back = _cycle._floor < 5 ? _cycle._floor : 0;
  if (_fire._room && _world) _world->DestroyRoom(_fire._room.get());
  _fire._room.reset();
  ClearFloorContents();
  return back;
}

void Game::BackToFloor(int floor, bool loading) {
  for (auto& m : _squadState._squad) StopHose(m, false);
  StartFloor(floor);  // the floor starts over with all its fires
  _cycle._state = State::Playing;
  _cycle._stateT = 0;
  if (loading) ShowLoading();
  SnapCamera();
  _display._fade = 1;
}

void Game::LineUp(Vec2 base, Vec2 step) {
  for (size_t i = 0; i < _squadState._squad.size(); ++i) {
    Member& m = _squadState._squad[i];
    const Vec2 p = base + step * float(i);
    m.Pos = _fire._room ? _fire._room->Clamp(p) : p;
    m.Moving = false;
    m.Target = {};
    if (m.DuckNode) m.DuckNode->SetPosition(Vec3(m.Pos));
  }
}

void Game::SquadEmote(std::string_view emote, float dur) {
  for (auto& m : _squadState._squad) m.Duck.Emote(emote, dur);
}

void Game::DropSideMission() {
  _training._train = _forestState._forest = _defence._defend = false;
  _training._trainRespawn = 0;
  _forestState._forestWinPending = false;
  _forestState._forestWildAcorns = 0;
  ClearWilds();
  if (_defence._defendCrate) Scene::Destroy(_defence._defendCrate);
  _defence._defendCrate = nullptr;
  _defence._crateParts = {};
}

}  // namespace sb
