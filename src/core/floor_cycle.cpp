// The floor cycle: building a floor, playing it, clearing it, climbing to the next.
#include <algorithm>

#include "core/config.h"
#include "core/game.h"
#include "core/themes.h"
#include "fire/room.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace sb {

void Game::StartFloor(int floor) {
  _stuckStep = 0;
  _lastKillT = Time::Now();
  ClearShots();
  ClearFloorContents();
  _floor = floor;
  // The room and its fires come from the floor builder; until then the squad stands
  // at the entrance of an empty floor.
  for (size_t i = 0; i < _squad.size(); ++i) {
    Member& m = _squad[i];
    m.Pos = {Config::RoomW * 0.5f - 0.5f * float(i), 1.2f + 0.45f * float(i)};
    m.Moving = false;
    if (m.DuckNode) m.DuckNode->SetPosition({m.Pos.x, m.Pos.y, 0});
  }
  _stageStartT = Time::Now();
}

void Game::TickPlaying(float dt) {}

void Game::TickGather(float dt) {}

void Game::TickClimbing(float dt) {
  const float t = _stateT;
  _fade = std::clamp(t < 0.3f ? t / 0.3f : 1 - (t - 0.3f) / 0.3f, 0.f, 1.f);
  if (!_climbed && t >= 0.3f) {
    _climbed = true;
    if (_floor >= 4) {
      ++_chapter;
      StartFloor(0);
      ShowLoading();
    } else {
      StartFloor(_floor + 1);
    }
    SnapCamera();
  }
  if (t >= 0.6f) {
    _fade = 0;
    _state = State::Playing;
    _stageStartT = Time::Now();
  }
}

void Game::TickChapterClear(float dt) {}

void Game::JumpToNextChapter() {
  int old = _chapter;
  ++_chapter;
  _stage = old * 5 + 1;
  StartFloor(0);
  _state = State::Playing;
  _stateT = 0;
  _fade = 0;
  SnapCamera();
  Log("jump", StageLabel());
}

}  // namespace sb
