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
  if (!SideModeFree() || _state != State::Playing || _trainTickets <= 0 || !_world) return;
  --_trainTickets;
  _trainReturnFloor = LeaveFloor();

  _train = true;
  _floor = 5;
  _room = _world->BuildRoof(_chapter);
  _world->RestoreAll(_room.get());
  for (int i = 0; i < TrainTargets; ++i) SpawnTarget();
  LineUp(_room->Entry, {0.6f, 0.2f});

  _trainRespawn = 0;
  _trainT = TrainTime;
  _trainKills = 0;
  _trainMenu = false;
  _state = State::Playing;
  _stateT = 0;
  _lastKillT = Time::Now();
  _stuckStep = 0;
  ShowLoading();
  SnapCamera();
  if (_sfx) _sfx->Play(Sfx::Clear, 0.7f, 0, 1.2f);
  Log("train", "tickets " + std::to_string(_trainTickets));
  Save();  // the spent ticket stays spent
}

void Game::SpawnTarget() {
  if (!_room) return;
  for (int tries = 0; tries < 20; ++tries) {
    const Vec2 p(Rand::Range(1.f, _room->W - 1), Rand::Range(1.2f, _room->H - 1));
    if (_room->Blocked(p, 0.35f)) continue;
    auto target =
        std::make_unique<FireImp>(_fireRoot, p, double(TrainHits), 0.0, false, FireKind::Target, 0.95f);
    target->Floor = 5;
    _fires.push_back(std::move(target));
    return;
  }
}

void Game::TrainKill(const FireImp& f) {
  ++_trainKills;
  ++_trainRespawn;
  if (_trainKills % 10 == 0 && _fx)
    _fx->Text(std::to_string(_trainKills) + "개!", Vec3(f.Pos + Vec2(0, 1.2f)), Color(1, 0.85f, 0.3f, 1), 48,
              0.9f, false);
}

void Game::TickTraining(float dt) {
  // The clock runs even behind the loading screen of the start.
  if (!_train || _state != State::Playing) return;
  for (; _trainRespawn > 0; --_trainRespawn) SpawnTarget();
  _trainT -= dt;
  if (_trainT <= 0) EndTraining();
}

void Game::EndTraining() {
  if (!_train) return;
  const int kills = _trainKills;
  _trainResultKills = kills;
  _pendAcorns += TrainSnacks(kills);
  _pendGems += TrainGems(kills);
  Log("trainend", "kills " + std::to_string(kills) + " snacks " + std::to_string(TrainSnacks(kills)) +
                      " gems " + std::to_string(TrainGems(kills)));
  _train = false;
  _trainRespawn = 0;
  BackToFloor(_trainReturnFloor, false);
  SquadEmote("tired", 1.4f);
  if (_sfx) _sfx->Play(Sfx::Clear, 0.9f, 0, 1);
  NoteMission(4, 1);
  Save();
}

}  // namespace sb
