// The big fire on the roof: starting a fight, its clock, the win, the reward and the
// ways back down. The boss's attacks (embers, anger, lava) are in boss_attacks.cpp.
#include <algorithm>
#include <string>

#include "base/amounts.h"
#include "base/config.h"
#include "base/fmt.h"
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

bool Game::SideModeFree() const {
  // A waiting boss reward still belongs to its fight: a new start would overwrite it.
  // The showcase's lent tools must not fight for the player's rewards.
  return !InSideMode() && !_bossWinPanel && _prestT < 0 && _loadT <= 0 && !_showcase;
}

void Game::StartBoss() {
  if (_boss || !_world) return;
  ClearShots();
  for (auto& m : _squad) StopHose(m, false);
  _bossReturnFloor = _floor < 5 ? _floor : 0;
  if (_room) _world->DestroyRoom(_room.get());
  _room.reset();
  ClearFloorContents();
  ClearLava();

  _boss = true;
  NoteMission(3, 1);  // the daily mission counts a start, not a win
  _victoryDone = false;
  _floor = 5;
  _room = _world->BuildRoof(_bossLv);

  // The boss of level n stands on the roof of building n, as strong as 261 fires of stage 5n.
  const int art = Themes::ForChapter(_bossLv).Boss;
  auto boss = std::make_unique<FireImp>(_fireRoot, _room->BigFire,
                                        FireHpAt(_bossLv * 5) * Config::BossHpUnits, Config::BossCoinMult,
                                        true, _room->Theme.Fire, 4.f, "boss_" + std::to_string(art));
  boss->Floor = 5;
  boss->Appear = 1;
  boss->IntroHold = true;
  _bossFire = HandleOf(_fires.push_back(std::move(boss)));

  _bossIntro = 1.3f;
  _bossAppearLine = Quips::BossAppear();
  ShowLoading();
  for (size_t i = 0; i < _squad.size(); ++i) {
    Member& m = _squad[i];
    const float k = float(i);
    m.Pos = _room->Clamp(_room->Entry + Vec2(0.6f * k, 0.2f * k));
    m.Moving = false;
    m.Target = {};
    if (m.DuckNode) m.DuckNode->SetPosition(Vec3(m.Pos));
  }

  _bossResult = 0;
  _bossMenu = false;
  _lastBossTry = Time::Now();
  _enraged = false;
  _bossT = Config::BossTime;
  _emberT = 1.5f;
  _sparkT = 0;
  _state = State::Playing;
  _stateT = 0;
  _bigBanner.clear();
  _nextBanner.clear();  // a waiting banner would cover the boss's entrance
  _bannerT = -1;
  _stageStartT = Time::Now();
  _lastKillT = Time::Now();
  _stuckStep = 0;
  _fade = 1;
  if (_sfx) _sfx->Play(Sfx::Boom, 0.9f, 0, 0.7f);
  Log("boss", StageLabel());
}

void Game::TickBoss(float dt) {
  if (!_boss) return;
  // Once the boss is out (even earlier this very frame) the fight is won: the clock
  // and the attacks stop, so a last-moment win is never counted as a loss.
  FireImp* b = BossFire();
  if (_state != State::Playing || !b || !b->Alive) return;
  if (_bossIntro > 0) {
    _bossIntro -= dt;
    if (_bossIntro > 0) return;
    _bossIntro = 0;
    if (_sfx) _sfx->Play(Sfx::Boom, 0.6f, 0, 1.3f);
    b->IntroHold = false;
    b->RoarT = 0.8f;
    return;
  }
  _bossT -= dt;
  TickBossAttacks(dt);
  if (_bossT <= 0) BossFail(false);
}

void Game::BossWin() {
  if (!_boss || _state != State::Playing) return;
  ClearLava();
  // What the boss threw goes out with it and pays nothing more.
  for (auto& f : _fires)
    if (f->Alive) {
      f->Alive = false;
      f->StartDying(0.25f);
    }
  for (auto& m : _squad) StopHose(m, false);
  Log("bosswin", "Lv" + std::to_string(_bossLv) + " " + Fmt::Fixed(Config::BossTime - _bossT, 1) + "s");
  _bigBanner.clear();
  _victoryDone = false;
  _state = State::ChapterClear;
  _stateT = -0.9f;
}

void Game::BossFail(bool quit) {
  if (!_boss || _state != State::Playing) return;
  const FireImp* b = BossFire();
  if (b && !b->Alive) return;  // put out: that is a win
  _bossDealt = b && b->MaxHp > 0 ? std::clamp(1 - b->Hp / b->MaxHp, 0.0, 1.0) : 0.0;
  Log(quit ? "bossquit" : "bossfail",
      "Lv" + std::to_string(_bossLv) + " dealt " + Fmt::Fixed(100 * _bossDealt, 0) + "%");
  _bossQuit = quit;
  _bossResult = 2;
  LeaveBoss();
  if (_sfx) _sfx->Play(Sfx::Boom, 0.7f, 0, 0.6f);
}

void Game::EndBossFight() {
  ClearLava();
  _boss = false;
  _bossFire = {};
  _bossIntro = 0;
  _enraged = false;
}

void Game::LeaveBoss() {
  const bool fought = _boss;
  EndBossFight();
  if (fought && _world) {
    for (auto& m : _squad) StopHose(m, false);
    StartFloor(_bossReturnFloor);  // the floor starts over with all its fires
  }
  _state = State::Playing;
  _stateT = 0;
  SnapCamera();
  _fade = 1;
}

void Game::ClaimBossReward(int mult) {
  if (!_bossWinPanel) return;
  _bossWinPanel = false;
  const double gems = double(mult) * Config::BossGems;
  Credit(_gems, gems);
  _gemPunch = 1;
  if (_fx && _cam) {
    const Vec3 c = _cam->Owner()->Position();
    _fx->Text(std::string("[gem] +").append(Fmt::Num(gems)), Vec3(c.x, c.y + 0.8f, 0), Color(0.55f, 0.85f, 1, 1),
              mult == 1 ? 60 : 72, 1.8f, false);
    if (mult > 1) _fx->Confetti({c.x, c.y + 5}, 4.5f);
  }
  if (_sfx) _sfx->Play(Sfx::Clear, 0.9f, 0, mult == 1 ? 1.05f : 1.25f);
  Log("bossreward", std::string("x").append(std::to_string(mult)));
  Save();
}

}  // namespace sb
