// Forest fires: a minute on a wooded hillside full of fires. Putting every fire out
// wins acorns and gems and makes the next forest bigger and stronger; the animals
// among the fires are in forest_wilds.cpp.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "base/fmt.h"
#include "base/seeded_random.h"
#include "core/game.h"
#include "model/room.h"
#include "platform/time.h"
#include "presentation/sfx.h"
#include "presentation/world.h"

namespace sb {

namespace {

// Worked out wide, so a level from a damaged record cannot overflow.
int Capped(int64_t v) { return int(std::clamp<int64_t>(v, 0, std::numeric_limits<int>::max())); }

constexpr std::array<FireKind, 4> ForestKinds = {FireKind::Spark, FireKind::Wide, FireKind::Trio,
                                                 FireKind::Spark};

}  // namespace

int Game::ForestFires() const {
  return Capped(std::min<int64_t>(170 + 30 * int64_t(_forestState._forestLv), 420));
}

int Game::ForestStage() const {
  return Capped(std::max<int64_t>(
      3, 3 * int64_t(_forestState._forestLv) + std::max(_cycle._stage, _cycle._bestStage) + 2));
}

int Game::ForestSnacks() const { return Capped(40 + 8 * int64_t(_forestState._forestLv)); }

void Game::StartForest() {
  RefreshForestTickets();
  if (!SideModeFree() || _cycle._state != State::Playing || !_world) return;
  _forestState._lastForestTry = Time::Now();
  _forestState._forestReturnFloor = LeaveFloor();

  _forestState._forest = true;
  StandOnArenaFloor();
  EnterRoom(_world->BuildForest(_forestState._forestLv, ForestFires()));

  // The fires come from their own generator, so the same level and stage always
  // burn the same way.
  const double base = FireHpAt(ForestStage()) * (0.6 * _forestState._forestLv + 3);
  SeededRandom rng(int(uint32_t(_forestState._forestLv) * 31u + 7u));
  ReserveFires(_fire._room->FireSpots.size());
  for (const Vec2 spot : _fire._room->FireSpots) {
    const double r1 = rng.NextDouble();
    const int k = rng.Next(4);
    const double r2 = rng.NextDouble();
    auto f = std::make_unique<FireImp>(_fireRoot, spot, base * (0.8 * r1 + 0.7), 1.0, false,
                                       ForestKinds[size_t(k)], float(0.4 * r2 + 0.8));
    f->Floor = 5;
    AddFire(std::move(f));
  }
  _forestState._forestTotal = int(_fire._fires.size());
  _forestState._forestWinPending = false;
  _forestState._forestWildAcorns = 0;
  SpawnWilds();
  LineUp(_fire._room->Entry, {0.6f, 0.3f});
  SquadEmote("brave", 1);

  CloseMissionMenu(MissionKind::Forest);
  _forestState._forestT = ForestTime;
  ResumePlaying();
  StartStageClock();
  ResetKillClock();
  ShowLoading();
  SnapCamera();
  Log("forest",
      "Lv" + std::to_string(_forestState._forestLv) + " fires " + std::to_string(_forestState._forestTotal));
}

void Game::TickForest(float dt) {
  // The last fire went out: the win is taken before anything else moves.
  if (_forestState._forestWinPending) {
    _forestState._forestWinPending = false;
    if (_forestState._forest) EndForest(true);
    return;
  }
  // The clock stands still behind the loading screen.
  if (!_forestState._forest || _cycle._state != State::Playing || _display._loadT > 0) return;
  TickWilds(dt);
  _forestState._forestT -= dt;
  if (_forestState._forestT < 15)
    SquadFace("tired", 0.2f);
  if (_forestState._forestT <= 0) EndForest(false);
}

void Game::EndForest(bool win) {
  if (!_forestState._forest) return;
  int alive = 0;
  for (const auto& f : _fire._fires) alive += f->Alive ? 1 : 0;
  _forestState._forestDone =
      _forestState._forestTotal > 0 ? 1 - float(alive) / float(_forestState._forestTotal) : 0.f;
  const int played = _forestState._forestLv;
  if (win) {
    _forestState._forestResult = 1;
    _forestState._forestGotSnacks = _forestState._forestWildAcorns + ForestSnacks();
    ++_forestState._forestLv;
    PendReward(ForestWinGems, _forestState._forestGotSnacks);
  } else {
    _forestState._forestResult = 2;
    _forestState._forestGotSnacks = 0;  // the animals' acorns are lost with the forest
  }
  Log(win ? "forestwin" : "forestfail", "Lv" + std::to_string(played) + " done " +
                                            Fmt::Fixed(100 * _forestState._forestDone, 0) + "% snacks " +
                                            std::to_string(_forestState._forestGotSnacks));
  _forestState._forestWildAcorns = 0;
  _forestState._forestWinPending = false;
  _forestState._forest = false;
  ClearWilds();
  BackToFloor(_forestState._forestReturnFloor, true);
  SquadEmote(win ? "cheer" : "tired", 1.4f);
  if (_sfx) _sfx->Play(Sfx::Clear, 0.9f, 0, win ? 1.1f : 0.8f);
  Save();
}

}  // namespace sb
