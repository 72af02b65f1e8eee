// The automatic play's decisions about side content, once a frame: claim what waits,
// grow the collections, then at the start of a floor send the squad on one mission.
// It plays as a player does, raising commands; what a step raises is carried out at
// the next frame's Step, so a step that depends on another's outcome waits for that frame.
#include <algorithm>

#include "core/game.h"
#include "model/tools.h"
#include "platform/time.h"

namespace sb {

void Game::AutoBoss() {
  // Rewards are taken with the panel's "X3" button, as a player after gems does: boxes
  // cost what a few floors pay, and a tier takes twice the boxes of the one below.
  if (_bossState._bossWinPanel) {
    Raise({CommandKind::ClaimBoss, AutoClaimMult});
    return;
  }
  if (_training._trainResultKills >= 0) {
    Raise({CommandKind::ClaimReward, int(RewardPanel::Training), AutoClaimMult});
    return;
  }
  if (_bossState._noBoss) return;
  if (_bossState._bossResult != 0) {
    // A lost fight is kept in mind: the next one waits for a squad that would finish it.
    if (_bossState._bossResult == 2 && !_bossState._bossQuit) {
      _automation._lostBossLv = _bossState._bossLv;
      _automation._lostBossDone = _bossState._bossDealt;
      _automation._lostBossOutput = SquadOutput();
    }
    Raise({CommandKind::CloseBossResult});
  }
  CloseMissionMenu(MissionKind::Boss);
  if (_forestState._forestResult != 0) {
    if (_forestState._forestResult == 2) {
      _automation._lostForestLv = _forestState._forestLv;
      _automation._lostForestDone = _forestState._forestDone;
      _automation._lostForestOutput = SquadOutput() / FireHpAt(ForestStage());
    }
    Raise({CommandKind::ClaimReward, int(RewardPanel::Forest), AutoClaimMult});
    return;
  }
  if (_defence._defendResult != 0) {
    Raise({CommandKind::ClaimReward, int(RewardPanel::Defend), AutoClaimMult});
    return;
  }
  if (InSideMode() || _cycle._state != State::Playing || _economy._prestT >= 0) return;

  const int r = std::max(_cycle._stage, _cycle._bestStage);
  // The sirens' buttons grant at once, so they are kept sounding while the squad climbs,
  // each pressed again (five minutes more) while it has less left than a fight takes.
  for (int i = 0; i < int(_economy._buffT.size()); ++i)
    if (_economy._buffT[size_t(i)] < AutoSirenLeft) Raise({CommandKind::Buff, i});
  // The collections and the daily content; nothing below waits on what they spend.
  // Rides only run and carry coins, so gems go to them only until every duck rides;
  // the rest is the boxes' and the wardrobe's (AutoGemSaving).
  const bool rides = std::any_of(_gear._tubeOn.begin(), _gear._tubeOn.end(), [](const auto& s) { return !s; });
  bool rideRaised = false;
  AutoGear(r, rides, rideRaised);
  AutoDaily(r);

  const double now = Time::Now();
  const bool fresh = now - _cycle._stageStartT < 2;
  // A start is asked for only where its button would take it (SideStartOpen). The
  // sirens pressed above see the fight through.
  const auto start = [&](MissionKind k) {
    if (SideStartOpen()) Raise({CommandKind::StartMission, int(k)});
  };
  // A side mission is only asked for once it is in the game (its dock entry opens).
  if (fresh && now - _bossState._lastBossTry > 20) {
    if (DockOpens(6) && r > 20 && TrainTicketsToday() > 0) return start(MissionKind::Training);
    if (DockOpens(8) && r > 25 && now - _forestState._lastForestTry > 150 && ForestWorthATry())
      return start(MissionKind::Forest);
    if (DockOpens(10) && r > 27 && DefendTicketsToday() > 0) return start(MissionKind::Defend);
  }
  if (r > 5 && fresh && now - _bossState._lastBossTry > 90 && BossWorthATry()) return start(MissionKind::Boss);
  AutoPrestige();
}

double Game::SquadOutput() const {
  // The sirens and a replay's haste are left out: every fight has the sirens and none is
  // a replay, so a loss is weighed against the squad's own strength. Spray past the cap
  // turns into water, so the sirens' spray comes out of the water as well.
  const float raw = SpraySpeedRaw() / float(BuffX(1) * ReplayMult());
  const float spray = EffectiveSpray(raw);
  if (!(spray > 0)) return 0;
  const double water = std::max(1.0, double(raw) / double(spray)) / SprayOverflow() / double(BuffX(0));
  double out = 0;
  for (const Member& m : _squadState._squad)
    if (Tools::IsValid(m.Tool))
      out += ShotDamage(m.Tool, m.Tier) * water / double(ShotInterval(m.Tool, m.Tier, spray));
  return out;
}

// A player who just lost does not walk back in with the same squad: the next try
// waits until cards, tools, clothes or pets have made up what the last one lacked.
bool Game::BossWorthATry() const {
  const AutomationState& a = _automation;
  if (a._lostBossLv != _bossState._bossLv || !(a._lostBossOutput > 0)) return true;
  return std::max(a._lostBossDone, AutoLeastDone) * SquadOutput() / a._lostBossOutput >= AutoRetryShare;
}

bool Game::ForestWorthATry() const {
  const AutomationState& a = _automation;
  if (a._lostForestLv != _forestState._forestLv || !(a._lostForestOutput > 0)) return true;
  return std::max(a._lostForestDone, AutoLeastDone) * SquadOutput() / FireHpAt(ForestStage()) /
             a._lostForestOutput >=
         AutoRetryShare;
}

}  // namespace sb
