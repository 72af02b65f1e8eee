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
  return !InSideMode() && !_bossState._bossWinPanel && _economy._prestT < 0 && _display._loadT <= 0 &&
         !_showcaseState._showcase;
}

void Game::StartBoss() {
  if (_bossState._boss || !_world) return;
  ClearShots();
  StopAllHoses();
  _bossState._bossReturnFloor = _cycle._floor < 5 ? _cycle._floor : 0;
  LeaveRoom();
  ClearLava();

  _bossState._boss = true;
  NoteMission(3, 1);  // the daily mission counts a start, not a win
  _bossState._victoryDone = false;
  StandOnArenaFloor();
  EnterRoom(_world->BuildRoof(_bossState._bossLv));

  // The boss of level n stands on the roof of building n, as strong as 261 fires of stage 5n.
  const int art = Themes::ForChapter(_bossState._bossLv).Boss;
  auto boss = std::make_unique<FireImp>(
      _fireRoot, _fire._room->BigFire, FireHpAt(_bossState._bossLv * 5) * Config::BossHpUnits,
      Config::BossCoinMult, true, _fire._room->Theme.Fire, 4.f, "boss_" + std::to_string(art));
  boss->Floor = 5;
  boss->Appear = 1;
  boss->IntroHold = true;
  _bossState._bossFire = HandleOf(AddFire(std::move(boss)));

  _bossState._bossIntro = 1.3f;
  _bossState._bossAppearLine = Quips::BossAppear();
  ShowLoading();
  LineUp(_fire._room->Entry, {0.6f, 0.2f});

  _bossState._bossResult = 0;
  CloseMissionMenu(MissionKind::Boss);
  _bossState._lastBossTry = Time::Now();
  _bossState._enraged = false;
  _bossState._bossT = Config::BossTime;
  _bossState._emberT = 1.5f;
  _bossState._sparkT = 0;
  ResumePlaying();
  ClearBanners();  // a waiting banner would cover the boss's entrance
  StartStageClock();
  ResetKillClock();
  FadeFromBlack();
  if (_sfx) _sfx->Play(Sfx::Boom, 0.9f, 0, 0.7f);
  Log("boss", StageLabel());
}

void Game::BossBeaten() {
  _bossState._victoryDone = true;
  _bossState._bossWinPanel = true;
  _bossState._bossWinLv = _bossState._bossLv;
  ++_bossState._bossLv;
}

void Game::TickBoss(float dt) {
  if (!_bossState._boss) return;
  // Once the boss is out (even earlier this very frame) the fight is won: the clock
  // and the attacks stop, so a last-moment win is never counted as a loss.
  FireImp* b = BossFire();
  if (_cycle._state != State::Playing || !b || !b->Alive) return;
  if (_bossState._bossIntro > 0) {
    _bossState._bossIntro -= dt;
    if (_bossState._bossIntro > 0) return;
    _bossState._bossIntro = 0;
    if (_sfx) _sfx->Play(Sfx::Boom, 0.6f, 0, 1.3f);
    b->IntroHold = false;
    b->RoarT = 0.8f;
    return;
  }
  _bossState._bossT -= dt;
  TickBossAttacks(dt);
  if (_bossState._bossT <= 0) BossFail(false);
}

void Game::BossWin() {
  if (!_bossState._boss || _cycle._state != State::Playing) return;
  ClearLava();
  // What the boss threw goes out with it and pays nothing more.
  DouseAllFires(0.25f);
  StopAllHoses();
  Log("bosswin", "Lv" + std::to_string(_bossState._bossLv) + " " +
                     Fmt::Fixed(Config::BossTime - _bossState._bossT, 1) + "s");
  _bossState._victoryDone = false;
  BeginChapterClear(-0.9f);
}

void Game::BossFail(bool quit) {
  if (!_bossState._boss || _cycle._state != State::Playing) return;
  const FireImp* b = BossFire();
  if (b && !b->Alive) return;  // put out: that is a win
  _bossState._bossDealt = b && b->MaxHp > 0 ? std::clamp(1 - b->Hp / b->MaxHp, 0.0, 1.0) : 0.0;
  Log(quit ? "bossquit" : "bossfail", "Lv" + std::to_string(_bossState._bossLv) + " dealt " +
                                          Fmt::Fixed(100 * _bossState._bossDealt, 0) + "%");
  _bossState._bossQuit = quit;
  _bossState._bossResult = 2;
  LeaveBoss();
  if (_sfx) _sfx->Play(Sfx::Boom, 0.7f, 0, 0.6f);
}

void Game::EndBossFight() {
  ClearLava();
  _bossState._boss = false;
  _bossState._bossFire = {};
  _bossState._bossIntro = 0;
  _bossState._enraged = false;
}

void Game::LeaveBoss() {
  const bool fought = _bossState._boss;
  EndBossFight();
  if (fought && _world) {
    StopAllHoses();
    StartFloor(_bossState._bossReturnFloor);  // the floor starts over with all its fires
  }
  ResumePlaying();
  SnapCamera();
  FadeFromBlack();
}

void Game::ClaimBossReward(int mult) {
  if (!_bossState._bossWinPanel) return;
  _bossState._bossWinPanel = false;
  const double gems = double(mult) * Config::BossGems;
  CreditGems(gems);
  PunchGems();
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
