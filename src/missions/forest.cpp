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

int Game::ForestFires() const { return Capped(std::min<int64_t>(170 + 30 * int64_t(_forestLv), 420)); }

int Game::ForestStage() const {
  return Capped(std::max<int64_t>(3, 3 * int64_t(_forestLv) + std::max(_stage, _bestStage) + 2));
}

int Game::ForestSnacks() const { return Capped(40 + 8 * int64_t(_forestLv)); }

void Game::StartForest() {
  RefreshForestTickets();
  if (!SideModeFree() || _state != State::Playing || !_world) return;
  _lastForestTry = Time::Now();
  _forestReturnFloor = LeaveFloor();

  _forest = true;
  _floor = 5;
  _room = _world->BuildForest(_forestLv, ForestFires());

  // The fires come from their own generator, so the same level and stage always
  // burn the same way.
  const double base = FireHpAt(ForestStage()) * (0.6 * _forestLv + 3);
  SeededRandom rng(int(uint32_t(_forestLv) * 31u + 7u));
  _fires.reserve(_room->FireSpots.size());
  for (const Vec2 spot : _room->FireSpots) {
    const double r1 = rng.NextDouble();
    const int k = rng.Next(4);
    const double r2 = rng.NextDouble();
    auto f = std::make_unique<FireImp>(_fireRoot, spot, base * (0.8 * r1 + 0.7), 1.0, false,
                                       ForestKinds[size_t(k)], float(0.4 * r2 + 0.8));
    f->Floor = 5;
    _fires.push_back(std::move(f));
  }
  _forestTotal = int(_fires.size());
  _forestWinPending = false;
  _forestWildAcorns = 0;
  SpawnWilds();
  LineUp(_room->Entry, {0.6f, 0.3f});
  SquadEmote("brave", 1);

  _forestMenu = false;
  _forestT = ForestTime;
  _state = State::Playing;
  _stateT = 0;
  _stageStartT = Time::Now();
  _lastKillT = Time::Now();
  _stuckStep = 0;
  ShowLoading();
  SnapCamera();
  Log("forest", "Lv" + std::to_string(_forestLv) + " fires " + std::to_string(_forestTotal));
}

void Game::TickForest(float dt) {
  // The last fire went out: the win is taken before anything else moves.
  if (_forestWinPending) {
    _forestWinPending = false;
    if (_forest) EndForest(true);
    return;
  }
  // The clock stands still behind the loading screen.
  if (!_forest || _state != State::Playing || _loadT > 0) return;
  TickWilds(dt);
  _forestT -= dt;
  if (_forestT < 15)
    for (auto& m : _squad) m.Duck.Face("tired", 0.2f);
  if (_forestT <= 0) EndForest(false);
}

void Game::EndForest(bool win) {
  if (!_forest) return;
  int alive = 0;
  for (const auto& f : _fires) alive += f->Alive ? 1 : 0;
  _forestDone = _forestTotal > 0 ? 1 - float(alive) / float(_forestTotal) : 0.f;
  const int played = _forestLv;
  if (win) {
    _forestResult = 1;
    _forestGotSnacks = _forestWildAcorns + ForestSnacks();
    ++_forestLv;
    _pendGems += ForestWinGems;
    _pendAcorns += _forestGotSnacks;
  } else {
    _forestResult = 2;
    _forestGotSnacks = 0;  // the animals' acorns are lost with the forest
  }
  Log(win ? "forestwin" : "forestfail", "Lv" + std::to_string(played) + " done " +
                                            Fmt::Fixed(100 * _forestDone, 0) + "% snacks " +
                                            std::to_string(_forestGotSnacks));
  _forestWildAcorns = 0;
  _forestWinPending = false;
  _forest = false;
  ClearWilds();
  BackToFloor(_forestReturnFloor, true);
  SquadEmote(win ? "cheer" : "tired", 1.4f);
  if (_sfx) _sfx->Play(Sfx::Clear, 0.9f, 0, win ? 1.1f : 0.8f);
  Save();
}

}  // namespace sb
