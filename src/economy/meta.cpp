// Siren buffs, the auto-upgrade, the move to a new district and the permanent
// upgrades its seeds buy.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/amounts.h"
#include "base/config.h"
#include "base/fmt.h"
#include "base/run_clock.h"
#include "core/game.h"
#include "platform/os.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/fx.h"
#include "presentation/sfx.h"

namespace sb {

void Game::StartBuff(int i) {
  if (i < 0 || i >= int(_economy._buffT.size())) return;
  float& t = _economy._buffT[size_t(i)];
  t = std::min(std::max(t, 0.f) + BuffPress, BuffMax);
  if (AllBuffs()) CutIn("삐뽀삐뽀! 버프 셋 다 · 전부 x3!", Color(0.95f, 0.35f, 0.3f, 1), 1.4f, true, std::nullopt);
  if (_sfx) _sfx->Play(Sfx::Boom, 0.6f, 0, 1.6f);
  Log("buff", BuffNames[size_t(i)]);
}

void Game::TickMeta(float dt) {
  // Buffs run on game time: while the game stands still, so do they.
  for (float& t : _economy._buffT)
    if (t > 0) t = std::max(0.f, t - dt);
  TickAutoUp(Time::Udt());
  NoteBestStage(_cycle._stage);
}

void Game::StartAutoUp() {
  _economy._autoUpT = std::min(std::max(_economy._autoUpT, 0.f) + AutoUpPress, BuffMax);
  if (_sfx) _sfx->Play(Sfx::Buy, 0.8f, 0, 1.3f);
  Log("autoup", "");
}

void Game::TickAutoUp(float udt) {
  if (_economy._autoUpT <= 0) return;
  _economy._autoUpTick -= udt;
  _economy._autoUpT = std::max(0.f, _economy._autoUpT - udt);
  if (_economy._autoUpTick > 0) return;
  _economy._autoUpTick = AutoUpEvery;
  // The cheapest card; on a tie the lower index stays. TryBuy checks the coins.
  size_t pick = 0;
  for (size_t i = 1; i < _economy._lv.size(); ++i)
    if (Config::CardCost(_economy._lv[i]) < Config::CardCost(_economy._lv[pick])) pick = i;
  TryBuy(int(pick));
}

double Game::SeedsIfPrestige() const {
  if (_cycle._stage < PrestigeUnlockStage) return 0;
  return std::floor(Config::SeedK * std::pow(double(_cycle._stage - 5), Config::SeedPow));
}

void Game::Prestige(int mult) {
  const double a = SeedsIfPrestige() * mult;
  // Never over a side mission, the boss, the loading screen or a move already under way.
  if (!(a > 0) || _economy._prestT >= 0 || !SideModeFree()) return;
  // The seeds are paid by the reset itself, together with the return to stage 1, so
  // no save can hold the seeds next to the stage they were paid for.
  _economy._prestGain = a;
  _economy._prestT = 0;
  CloseMetaPanel();
  StopAllHoses();
  if (_sfx) _sfx->Play(Sfx::Clear, 1, 0, 0.8f);
  Log("prestige", Fmt::Fixed(a, 0));
}

void Game::TickPrestige(float udt) {
  if (_economy._prestT < 0) return;
  const float before = _economy._prestT;
  _economy._prestT += udt;
  const float t = _economy._prestT;
  if (before < PrestResetAt && t >= PrestResetAt) PrestigeReset();
  if (t > PrestEnd) {
    ClearFade();
    _economy._prestT = -1;
    return;
  }
  // Dark in 0.35 s, hold while the new district is built, light again by 1.1 s.
  HoldFade(t < 0.35f ? t / 0.35f : (t < 0.75f ? 1.f : Clamp01((PrestEnd - t) / 0.35f)));
}

void Game::PrestigeReset() {
  const int reached = _cycle._stage;
  _economy._coins = 0;
  // Coins still flying from the old district are cleared with the rest.
  if (_fx) _fx->DropCoins();
  _economy._lv = {};
  ForgetAffordable();
  _offline._rate = 0;
  _offline._earnWindow = 0;
  _offline._earnT = 0;
  if (_bossState._boss) LeaveBoss();
  DismissMissionResult(MissionKind::Boss);
  CloseMissionMenu(MissionKind::Boss);
  MoveToStage(1);
  NoteBestStage(reached);
  Credit(_economy._seeds, _economy._prestGain);

  // Kept: gems, seeds, permanent upgrades, the squad with its tools, the bag and
  // everything collected, mission levels and tickets, buff and auto-upgrade time.
  StartFloor(0);
  ResumePlaying();
  SnapCamera();
  if (_fx && _cam) {
    const Vec3 c = _cam->Owner()->Position();
    _fx->Text("[seed] +" + Fmt::Num(_economy._prestGain), {c.x, c.y + 2, 0}, Color(0.6f, 0.95f, 0.5f, 1), 60,
              2, false);
  }
  Save();
}

double Game::PermCost(int lv) { return std::ceil(std::pow(1.35, double(std::max(lv, 0))) * 3); }

bool Game::BuyPerm(int i) {
  if (i < 0 || i >= int(_economy._perm.size())) return false;
  const size_t k = size_t(i);
  const double cost = PermCost(_economy._perm[k]);
  if (_economy._seeds < cost) return false;
  _economy._seeds -= cost;
  ++_economy._perm[k];
  if (_sfx) _sfx->Play(Sfx::Buy, 0.8f, 0, 1.1f);
  Log("perm", std::string(PermNames[k]) + " " + std::to_string(_economy._perm[k]));
  return true;
}

std::string Game::PermDesc(int i) const {
  if (i < 0 || i >= int(_economy._perm.size())) return {};
  const size_t k = size_t(i);
  return std::string(PermWhat[k]) + " +" + std::to_string(PermStep[k] * _economy._perm[k]) + "% → +" +
         std::to_string(PermStep[k] * (_economy._perm[k] + 1)) + "%";
}

int Game::PrestAdLeft() {
  const int64_t today = RunClock::Day();
  if (_economy._prestAdDay != today) {
    _economy._prestAdDay = today;
    _economy._prestAdUsed = 0;
  }
  // The x3 dispatches of a day are counted, but the count limits nothing.
  return 99;
}

void Game::UsePrestAd() {
  PrestAdLeft();
  ++_economy._prestAdUsed;
}

}  // namespace sb
