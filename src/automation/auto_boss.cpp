// The automatic play's decisions about side content, once a frame: claim what waits,
// grow the collections, then at the start of a floor send the squad on one mission.
// It plays as a player does, raising commands; what a step raises is carried out at
// the next frame's Step, so a step that depends on another's outcome waits for that frame.
#include <algorithm>

#include "core/game.h"
#include "platform/time.h"

namespace sb {

void Game::AutoBoss() {
  if (_bossState._bossWinPanel) {
    Raise({CommandKind::ClaimBoss, 1});
    return;
  }
  if (_training._trainResultKills >= 0) {
    Raise({CommandKind::ClaimReward, int(RewardPanel::Training), 1});
    return;
  }
  if (_bossState._noBoss) return;
  if (_bossState._bossResult != 0) Raise({CommandKind::CloseBossResult});
  CloseMissionMenu(MissionKind::Boss);
  if (_forestState._forestResult != 0) {
    Raise({CommandKind::ClaimReward, int(RewardPanel::Forest), 1});
    return;
  }
  if (_defence._defendResult != 0) {
    Raise({CommandKind::ClaimReward, int(RewardPanel::Defend), 1});
    return;
  }
  if (InSideMode() || _cycle._state != State::Playing || _economy._prestT >= 0) return;

  const int r = std::max(_cycle._stage, _cycle._bestStage);
  // The collections and the daily content; nothing below waits on what they spend.
  // Gems go to the tool boxes and the ride draws by turns, so neither the squad's
  // tools nor its rides stop rising: after a ride draw the next gems open a box.
  bool rideRaised = false;
  AutoGear(r, !_automation._boxTurn, rideRaised);
  if (rideRaised) _automation._boxTurn = true;
  AutoDaily(r);

  const double now = Time::Now();
  const bool fresh = now - _cycle._stageStartT < 2;
  // A start is asked for only where its button would take it (SideStartOpen).
  const auto start = [&](MissionKind k) {
    if (SideStartOpen()) Raise({CommandKind::StartMission, int(k)});
  };
  // A side mission is only asked for once it is in the game (its dock entry opens).
  if (fresh && now - _bossState._lastBossTry > 20) {
    if (DockOpens(6) && r > 20 && TrainTicketsToday() > 0) return start(MissionKind::Training);
    if (DockOpens(8) && r > 25 && now - _forestState._lastForestTry > 150) return start(MissionKind::Forest);
    if (DockOpens(10) && r > 27 && DefendTicketsToday() > 0) return start(MissionKind::Defend);
  }
  if (r > 5 && fresh && now - _bossState._lastBossTry > 90) return start(MissionKind::Boss);
  AutoPrestige();
}

}  // namespace sb
