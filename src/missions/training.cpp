// The training ground: a minute of practice targets on the roof of the building. Each
// target takes exactly six hits and is replaced as soon as it falls; the targets
// destroyed pay acorns and gems, waiting on the result panel.
#include <string>

#include "core/game.h"
#include "model/room.h"
#include "platform/random.h"
#include "platform/time.h"
#include "presentation/fx.h"
#include "presentation/sfx.h"
#include "presentation/world.h"

namespace sb {

void Game::StartTraining() {
  RefreshTickets();
  if (!SideModeFree() || _cycle._state != State::Playing || _training._trainTickets <= 0 || !_world) return;
  --_training._trainTickets;
  _training._trainReturnFloor = LeaveFloor();

  _training._train = true;
  StandOnArenaFloor();
  EnterRoom(_world->BuildRoof(_cycle._chapter));
  _world->RestoreAll(_fire._room.get());
  for (int i = 0; i < TrainTargets; ++i) SpawnTarget();
  LineUp(_fire._room->Entry, {0.6f, 0.2f});

  _training._trainRespawn = 0;
  _training._trainT = TrainTime;
  _training._trainKills = 0;
  CloseMissionMenu(MissionKind::Training);
  ResumePlaying();
  ResetKillClock();
  ShowLoading();
  SnapCamera();
  if (_sfx) _sfx->Play(Sfx::Clear, 0.7f, 0, 1.2f);
  Log("train", "tickets " + std::to_string(_training._trainTickets));
  Save();  // the spent ticket stays spent
}

void Game::SpawnTarget() {
  if (!_fire._room) return;
  for (int tries = 0; tries < 20; ++tries) {
    const Vec2 p(Rand::Range(1.f, _fire._room->W - 1), Rand::Range(1.2f, _fire._room->H - 1));
    if (_fire._room->Blocked(p, 0.35f)) continue;
    auto target =
        std::make_unique<FireImp>(_fireRoot, p, double(TrainHits), 0.0, false, FireKind::Target, 0.95f);
    target->Floor = 5;
    AddFire(std::move(target));
    return;
  }
}

void Game::TrainKill(const FireImp& f) {
  ++_training._trainKills;
  ++_training._trainRespawn;
  if (_training._trainKills % 10 == 0 && _fx)
    _fx->Text(std::to_string(_training._trainKills) + "개!", Vec3(f.Pos + Vec2(0, 1.2f)),
              Color(1, 0.85f, 0.3f, 1), 48, 0.9f, false);
}

void Game::TickTraining(float dt) {
  // The clock runs even behind the loading screen of the start.
  if (!_training._train || _cycle._state != State::Playing) return;
  for (; _training._trainRespawn > 0; --_training._trainRespawn) SpawnTarget();
  _training._trainT -= dt;
  if (_training._trainT <= 0) EndTraining();
}

void Game::EndTraining() {
  if (!_training._train) return;
  const int kills = _training._trainKills;
  _training._trainResultKills = kills;
  PendReward(TrainGems(kills), TrainSnacks(kills));
  Log("trainend", "kills " + std::to_string(kills) + " snacks " + std::to_string(TrainSnacks(kills)) +
                      " gems " + std::to_string(TrainGems(kills)));
  _training._train = false;
  _training._trainRespawn = 0;
  BackToFloor(_training._trainReturnFloor, false);
  SquadEmote("tired", 1.4f);
  if (_sfx) _sfx->Play(Sfx::Clear, 0.9f, 0, 1);
  NoteMission(4, 1);
  Save();
}

}  // namespace sb
