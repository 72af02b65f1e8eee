// The trip every side mission makes: from a floor to its arena and back again, the
// squad's line-up on arrival, and the way out when a jump ends a mission early.
#include "core/game.h"
#include "model/room.h"
#include "platform/scene.h"
#include "presentation/world.h"

namespace sb {

int Game::LeaveFloor() {
  ClearShots();
  StopAllHoses();
  const int back = _cycle._floor < 5 ? _cycle._floor : 0;
  LeaveRoom();
  return back;
}

void Game::BackToFloor(int floor, bool loading) {
  StopAllHoses();
  StartFloor(floor);  // the floor starts over with all its fires
  ResumePlaying();
  if (loading) ShowLoading();
  SnapCamera();
  FadeFromBlack();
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
