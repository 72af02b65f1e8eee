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
  ResetKillClock();
  ClearShots();

  // The old room goes first (its scenery and smoke), then what stood on it.
  LeaveRoom();

  _cycle._floor = floor;
  if (_world) EnterRoom(_world->Build(_cycle._chapter, floor, _cycle._stage));

  if (_fire._room) PlaceFires(floor);
  PlaceSurvivors(floor);

  LineUpAtEntry();
  _cycle._stageStartT = Time::Now();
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

double Game::FloorFireHp() const {
  return FireHpAt(_bossState._boss ? _bossState._bossLv * 5 : _cycle._stage);
}

bool Game::AnyAlive() const {
  for (const auto& f : _fire._fires)
    if (f->Alive) return true;
  return false;
}

void Game::PlaceFires(int floor) {
  // Sizes and kinds come from their own generator, seeded by the stage, so a floor's
  // fires are the same every time it is played.
  SeededRandom gen(FireSeed(_cycle._stage));
  const double base = FireHpAt(_cycle._stage);
  const auto& spots = _fire._room->FireSpots;
  ReserveFires(spots.size());
  for (size_t i = 0; i < spots.size(); ++i) {
    double u = gen.NextDouble();
    int size = u < Config::FireSizeOdds[0] ? 0 : (u < Config::FireSizeOdds[1] ? 1 : 2);
    const bool big = i + 1 == spots.size();  // the last spot holds the floor's big fire
    double hp, coin;
    float scale;
    FireKind kind;
    if (big) {
      kind = _fire._room->Theme.Fire;
      hp = base * Config::BigFireHpMult;
      coin = Config::BigFireCoinMult;
      scale = 1;
    } else {
      hp = base * Config::FireSizeHp[size_t(size)];
      coin = Config::FireSizeCoin[size_t(size)];
      kind = Themes::FireFor(_cycle._stage, gen);
      SB_ASSERT_MSG(kind != FireKind::Target, "the training dummy never burns on a floor");
      scale = Config::FireSizeScale[size_t(size)];
    }
    auto fire = std::make_unique<FireImp>(_fireRoot, spots[i], hp, coin, big, kind, scale);
    fire->Floor = floor;
    AddFire(std::move(fire));
  }
}

void Game::TickPlaying(float dt) {
  // The boss's entrance: everyone stops and stares.
  if (const FireImp* boss = BossFire(); _bossState._boss && _bossState._bossIntro > 0 && boss) {
    WatchBossEntrance(*boss, dt);
    return;
  }
  // A breath before the first spray of a new floor.
  if (!_bossState._boss && !_training._train && !_showcaseState._showcase &&
      Time::Now() - _cycle._stageStartT < 0.55) {
    AnimateSquad(dt);
    return;
  }
  TickSquad(dt);
  CheckRescues();
}

void Game::StartFloorClear() {
  StopAllHoses();
  RescueAll();
  CheerSquad();
  NoteFloorClearTime();
  NoteMission(1, 1);
  Log("clear", StageLabel() + " " + Fmt::Fixed(Time::Now() - _cycle._stageStartT, 1) + "s");
  if (_world && _fire._room) _world->RestoreAll(_fire._room.get());
  if (_sfx) _sfx->Play(Sfx::Clear, 0.8f, 0, 1);
  const Vec3 cam = _cam ? _cam->Owner()->Position() : Vec3();
  if (_cycle._floor + 1 >= Config::FloorsPerBuilding) {
    _cycle._bigBanner = Quips::BuildingClear(Themes::BuildingNameOf(_cycle._chapter));
    if (_fx) _fx->Confetti({cam.x, cam.y + 5}, 4.5f);
  } else {
    _cycle._bigBanner = Quips::FloorClear(_cycle._floor + 1);
  }

  _cycle._state = State::FloorClear;
  _cycle._stateT = 0;
  _cycle._climbed = false;
  _cycle._bannerT = -1;  // the clear banner takes the band
  // Replays after a move to a new district pay no gems.
  if (!Replay()) {
    double gems = _cycle._stage <= 2 && _cycle._bestStage <= 2 ? Config::GemsFirstFloors : Config::FloorGems;
    CreditGems(gems);
    if (gems >= 1 && _fx)
      _fx->Text("[gem] +" + Fmt::Fixed(gems, 0), {cam.x, cam.y + 0.8f, 0}, Color(0.55f, 0.85f, 1, 1), 52, 1.6f,
                false);
  }
  for (int s : Config::JoinAfterStage)
    if (s == _cycle._stage) QueueJoins(1);
  ++_cycle._stage;
}

void Game::TickClimbing(float dt) {
  const float t = _cycle._stateT;
  _display._fade = std::clamp(t < 0.3f ? t / 0.3f : 1 - (t - 0.3f) / 0.3f, 0.f, 1.f);
  if (!_cycle._climbed && t >= 0.3f) {
    _cycle._climbed = true;
    if (_cycle._floor >= 4) {
      ++_cycle._chapter;
      StartFloor(0);
      ShowLoading();
    } else {
      StartFloor(_cycle._floor + 1);
    }
    SnapCamera();
  }
  AnimateSquad(dt);
  if (t >= 0.6f) {
    _display._fade = 0;
    _cycle._state = State::Playing;
    _cycle._stageStartT = Time::Now();
  }
}

void Game::JumpToNextChapter() {
  StopAllHoses();
  if (_bossState._boss) EndBossFight();  // a jump ends a boss fight where it stands
  DropSideMission();          // and any side mission, unpaid
  int old = _cycle._chapter;
  ++_cycle._chapter;
  _cycle._stage = old * 5 + 1;
  StartFloor(0);
  _cycle._state = State::Playing;
  _cycle._stateT = 0;
  _display._fade = 0;
  SnapCamera();
  Log("jump", StageLabel());
}

}  // namespace sb
