// The floor cycle: building a floor, playing it, clearing it, climbing to the next.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/amounts.h"
#include "base/config.h"
#include "base/fmt.h"
#include "base/seeded_random.h"
#include "base/themes.h"
#include "core/game.h"
#include "fire/lines.h"
#include "model/room.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/fx.h"
#include "presentation/sfx.h"
#include "presentation/world.h"

namespace sb {

void Game::StartFloor(int floor) {
  _stuckStep = 0;
  _lastKillT = Time::Now();
  ClearShots();

  // The old room goes first (its scenery and smoke), then what stood on it.
  if (_room && _world) _world->DestroyRoom(_room.get());
  _room.reset();
  ClearFloorContents();

  _floor = floor;
  if (_world) _room = _world->Build(_chapter, floor, _stage);

  if (_room) PlaceFires(floor);
  PlaceSurvivors(floor);

  // The squad lines up at the entrance, each duck a little behind and to the left.
  for (size_t i = 0; i < _squad.size(); ++i) {
    Member& m = _squad[i];
    const float k = float(i);
    m.Pos = _room ? _room->Clamp({_room->Entry.x - 0.5f * k, _room->Entry.y + 0.45f * k})
                  : Vec2(Config::RoomW * 0.5f - 0.5f * k, 1.2f + 0.45f * k);
    m.Moving = false;
    if (m.DuckNode) m.DuckNode->SetPosition({m.Pos.x, m.Pos.y, 0});
    m.Target = {};
    m.Duck.Emote("surprise", 0.7f);  // a new floor full of fires
  }
  _stageStartT = Time::Now();
}

int Game::FireSeed(int stage) {
  const int64_t s = int64_t(stage) * 131 + 7;
  return int(int32_t(uint32_t(uint64_t(s))));
}

double Game::FireHpAt(int stage) {
  int joined = 0;
  for (int s : Config::JoinAfterStage)
    if (s < stage) ++joined;
  return Config::FireHp * std::pow(Config::FireHpStageMult, stage - 1) * std::pow(Config::JoinHpMult, joined);
}

double Game::FloorFireHp() const { return FireHpAt(_boss ? _bossLv * 5 : _stage); }

bool Game::AnyAlive() const {
  for (const auto& f : _fires)
    if (f->Alive) return true;
  return false;
}

void Game::PlaceFires(int floor) {
  // Sizes and kinds come from their own generator, seeded by the stage, so a floor's
  // fires are the same every time it is played.
  SeededRandom gen(FireSeed(_stage));
  const double base = FireHpAt(_stage);
  const auto& spots = _room->FireSpots;
  _fires.reserve(spots.size());
  for (size_t i = 0; i < spots.size(); ++i) {
    double u = gen.NextDouble();
    int size = u < Config::FireSizeOdds[0] ? 0 : (u < Config::FireSizeOdds[1] ? 1 : 2);
    const bool big = i + 1 == spots.size();  // the last spot holds the floor's big fire
    double hp, coin;
    float scale;
    FireKind kind;
    if (big) {
      kind = _room->Theme.Fire;
      hp = base * Config::BigFireHpMult;
      coin = Config::BigFireCoinMult;
      scale = 1;
    } else {
      hp = base * Config::FireSizeHp[size_t(size)];
      coin = Config::FireSizeCoin[size_t(size)];
      kind = Themes::FireFor(_stage, gen);
      SB_ASSERT_MSG(kind != FireKind::Target, "the training dummy never burns on a floor");
      scale = Config::FireSizeScale[size_t(size)];
    }
    auto fire = std::make_unique<FireImp>(_fireRoot, spots[i], hp, coin, big, kind, scale);
    fire->Floor = floor;
    _fires.push_back(std::move(fire));
  }
}

void Game::TickPlaying(float dt) {
  // The boss's entrance: everyone stops and stares.
  if (const FireImp* boss = BossFire(); _boss && _bossIntro > 0 && boss) {
    for (auto& m : _squad) {
      StopHose(m, false);
      m.Duck.Aim(boss->Pos - m.Pos, true);
      m.Duck.Emote("brave", 0.2f);
      m.Duck.Animate(dt, false);
    }
    return;
  }
  // A breath before the first spray of a new floor.
  if (!_boss && !_train && !_showcase && Time::Now() - _stageStartT < 0.55) {
    for (auto& m : _squad) m.Duck.Animate(dt, false);
    return;
  }
  TickSquad(dt);
  CheckRescues();
}

void Game::StartFloorClear() {
  for (auto& m : _squad) StopHose(m, false);
  // Whoever is still waiting is rescued now, each with thanks and a chance of gems.
  for (auto& s : _survivors) RescueOne(*s);
  for (auto& m : _squad) m.Duck.Cheer();
  _clearTimes.push_back(Time::Now());
  NoteMission(1, 1);
  Log("clear", StageLabel() + " " + Fmt::Fixed(Time::Now() - _stageStartT, 1) + "s");
  if (_world && _room) _world->RestoreAll(_room.get());
  if (_sfx) _sfx->Play(Sfx::Clear, 0.8f, 0, 1);
  const Vec3 cam = _cam ? _cam->Owner()->Position() : Vec3();
  if (_floor + 1 >= Config::FloorsPerBuilding) {
    _bigBanner = Quips::BuildingClear(Themes::BuildingNameOf(_chapter));
    if (_fx) _fx->Confetti({cam.x, cam.y + 5}, 4.5f);
  } else {
    _bigBanner = Quips::FloorClear(_floor + 1);
  }

  _state = State::FloorClear;
  _stateT = 0;
  _climbed = false;
  _bannerT = -1;  // the clear banner takes the band
  // Replays after a move to a new district pay no gems.
  if (!Replay()) {
    double gems = _stage <= 2 && _bestStage <= 2 ? Config::GemsFirstFloors : Config::FloorGems;
    Credit(_gems, gems);
    if (gems >= 1 && _fx)
      _fx->Text("[gem] +" + Fmt::Fixed(gems, 0), {cam.x, cam.y + 0.8f, 0}, Color(0.55f, 0.85f, 1, 1), 52, 1.6f,
                false);
  }
  for (int s : Config::JoinAfterStage)
    if (s == _stage) ++_pendingJoins;
  ++_stage;
}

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
  for (auto& m : _squad) m.Duck.Animate(dt, false);
  if (t >= 0.6f) {
    _fade = 0;
    _state = State::Playing;
    _stageStartT = Time::Now();
  }
}

void Game::JumpToNextChapter() {
  for (auto& m : _squad) StopHose(m, false);
  if (_boss) EndBossFight();  // a jump ends a boss fight where it stands
  DropSideMission();          // and any side mission, unpaid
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
