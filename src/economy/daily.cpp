// Daily content: the mission diary and its pending rewards, the supply crate, the side
// missions' tickets, and the announcements of features as they open.
#include <algorithm>

#include "base/amounts.h"
#include "base/fmt.h"
#include "base/run_clock.h"
#include "core/game.h"
#include "fire/lines.h"
#include "model/tiers.h"
#include "model/tools.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "presentation/fx.h"
#include "presentation/sfx.h"

namespace sb {

const std::array<Game::Mission, 5> Game::Missions = {{
    {"불 1000개 끄기", 1000, 30},
    {"층 10개 진압", 10, 30},
    {"장비 상자 3번 열기", 3, 20},
    {"대형 화재 1번 출동", 1, 20},
    {"소방 훈련 1번", 1, 20},
}};

bool Game::RollDay(int64_t& stamp) {
  const int64_t today = RunClock::Day();
  if (stamp == today) return false;
  // A stamp from the future (a clock set back, a record written on another device) is
  // today: it is brought back to today without a second reset, so the next real
  // midnight resets as usual.
  const bool reset = stamp < today;
  stamp = today;
  return reset;
}

void Game::ClampDayStamps() {
  const int64_t today = RunClock::Day();
  for (int64_t* stamp : {&_daily._misDay, &_daily._supplyDay, &_economy._prestAdDay})
    *stamp = std::min(*stamp, today);
  ClampTicketDays(today);
}

bool Game::Unlocked(int i) const {
  if (i < 0 || i >= int(Contents.size())) return false;
  if (std::max(_cycle._stage, _cycle._bestStage) >= Contents[size_t(i)].Unlock) return true;
  return i == 2 && _economy._seeds > 0;
}

void Game::TickUnlocks() {
  if (!_daily._unlockInit) {
    _daily._unlockInit = true;
    // What is open at the start of a new game, or of a record written before the
    // announcements existed, is not news.
    if (!_daily._seenLoaded || _daily._seen == 0)
      for (int i = 0; i < int(Contents.size()); ++i)
        if (Unlocked(i)) _daily._seen |= 1 << i;
  }
  if (_cycle._state != State::Playing || _display._cutT >= 0 || InSideMode() || _economy._prestT >= 0 ||
      _display._loadT > 0)
    return;
  for (int i = 0; i < int(Contents.size()); ++i) {
    if (!Unlocked(i) || ((_daily._seen >> i) & 1)) continue;
    _daily._seen |= 1 << i;
    MarkNewContent(i);
    const Content& c = Contents[size_t(i)];
    CutIn(Quips::Unlock(c.Name), c.Col, 1.8f, true, std::nullopt);
    Log("unlock", c.Name);
    return;  // one announcement a frame
  }
}

// --- Missions -----------------------------------------------------------------------

void Game::RefreshMissions() {
  if (!RollDay(_daily._misDay)) return;
  _daily._mis = {};
  _daily._misClaimed = 0;
}

void Game::NoteMission(int i, int n) {
  if (i < 0 || i >= int(Missions.size())) return;
  RefreshMissions();
  const size_t k = size_t(i);
  _daily._mis[k] = std::min(Missions[k].Goal, _daily._mis[k] + std::max(0, n));
}

bool Game::MissionReady(int i) const {
  if (i < 0 || i >= int(Missions.size())) return false;
  return _daily._mis[size_t(i)] >= Missions[size_t(i)].Goal && !((_daily._misClaimed >> i) & 1);
}

bool Game::AllMissionsDone() const { return (_daily._misClaimed & 0x1f) == 0x1f; }

bool Game::AnyMissionReady() const {
  for (int i = 0; i < int(Missions.size()); ++i)
    if (MissionReady(i)) return true;
  return AllMissionsDone() && !(_daily._misClaimed & MissionBonusBit);
}

void Game::ClaimMission(int i) {
  RefreshMissions();
  if (i == 5) {
    if (!AllMissionsDone() || (_daily._misClaimed & MissionBonusBit)) return;
    _daily._misClaimed |= MissionBonusBit;
    _daily._pendGems += MissionBonusGems;
    _daily._pendAcorns += MissionBonusSnacks;
    _daily._misRewardTitle = "오늘 출동 완료!";
  } else {
    if (!MissionReady(i)) return;
    _daily._misClaimed |= 1 << i;
    _daily._pendGems += Missions[size_t(i)].Gems;
    _daily._misRewardTitle = "일지 보상";
  }
  if (_sfx) _sfx->Play(Sfx::Buy, 0.8f, 0, 1.15f);
  Log("mission", std::to_string(i));
  if (_automation._autoplay) {
    ClaimPending(AutoClaimMult);  // the panel's "X3" button
  } else {
    OpenMissionReward();
  }
  Save();
}

void Game::ClaimPending(int mult) {
  if (_daily._pendGems <= 0 && _daily._pendAcorns <= 0) return;
  const double gems = std::max(0.0, _daily._pendGems) * mult,
               acorns = std::max(0.0, _daily._pendAcorns) * mult;
  Credit(_economy._gems, gems);
  CreditSnacks(acorns);
  if (gems > 0) PunchGems();
  if (_fx) {
    std::string text;
    if (gems > 0) text = "[gem] +" + Fmt::Num(gems) + " ";
    if (acorns > 0) text += "[acorn] +" + Fmt::Num(acorns);
    const Vec3 cam = _cam ? _cam->Owner()->Position() : Vec3();
    _fx->Text(text, {cam.x, cam.y + 0.8f, 0}, Color(1, 0.9f, 0.5f, 1), mult > 1 ? 64 : 52, 1.5f, false);
    if (mult > 1) _fx->Confetti({cam.x, cam.y + 5}, 4.5f);
  }
  if (_sfx) _sfx->Play(Sfx::Clear, 0.8f, 0, mult > 1 ? 1.25f : 1.05f);
  Log("claim",
      std::string("x").append(std::to_string(mult)) + " gems " + Fmt::Fixed(gems, 0) + " acorns " +
          Fmt::Fixed(acorns, 0));
  _daily._pendGems = _daily._pendAcorns = 0;
  Save();
}

std::string Game::RewardLine(int m) const {
  std::string s;
  if (_daily._pendGems > 0) s = "[gem] " + Fmt::Num(_daily._pendGems * m) + "  ";
  if (_daily._pendAcorns > 0) s += "[acorn] " + Fmt::Num(_daily._pendAcorns * m);
  return s;
}

// --- Supply crate and tickets -------------------------------------------------------------

bool Game::SupplyReady() const {
  // A stamp from the future counts as today: no crate until the clock gets there.
  return _daily._supplyDay < RunClock::Day();
}

void Game::ClaimSupply() {
  if (!SupplyReady() || int(_bagState._bag.size()) >= BagSize) return;
  _daily._supplyDay = RunClock::Day();
  // Tier 3 draws from the first star colour's pool, tier 4 from the second's.
  const int tier = Rand::Value() < 0.2f ? 4 : 3;
  const Item it = NewItem(tier);
  PutInBag(it);
  CloseSupplyPanel();
  const std::string name(Tools::Get(it.Tool).Name);
  CutIn("보급품 도착! " + Tiers::Label(tier) + " " + name, Tiers::Color(tier), 1.4f, true, it);
  Log("supply", name);
  Save();
}

bool Game::DiaryStale() const { return _daily._misDay < RunClock::Day(); }

int Game::TrainTicketsToday() const {
  return _training._trainDay < RunClock::Day() ? TrainTicketsPerDay : _training._trainTickets;
}

int Game::DefendTicketsToday() const {
  return _defence._defendDay < RunClock::Day() ? DefendTicketsPerDay : _defence._defendTickets;
}


bool Game::AutoDaily(int r) {
  // The crate while the bag has room for its tool (a full bag would refuse it).
  if (r > SupplyUnlockStage - 1 && SupplyReady() && int(_bagState._bag.size()) < BagSize)
    return Raise({CommandKind::ClaimSupply});
  if (r <= MissionUnlockStage - 1 || DiaryStale()) return false;
  // Every mission that is done, and the bonus once they will all have been claimed.
  int claimed = _daily._misClaimed;
  for (int i = 0; i < int(Missions.size()); ++i)
    if (MissionReady(i) && Raise({CommandKind::ClaimMission, i})) claimed |= 1 << i;
  if ((claimed & 0x1f) == 0x1f && !(claimed & MissionBonusBit)) Raise({CommandKind::ClaimMission, 5});
  return claimed != _daily._misClaimed || ((claimed & 0x1f) == 0x1f && !(claimed & MissionBonusBit));
}

}  // namespace sb
