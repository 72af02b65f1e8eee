// The automatic play's decisions about side content, once a frame: claim what waits,
// grow the collections, then at the start of a floor send the squad on one mission.
#include <algorithm>

#include "core/game.h"
#include "platform/time.h"

namespace sb {

void Game::AutoBoss() {
  if (_bossWinPanel) ClaimBossReward(1);
  if (_trainResultKills >= 0) {
    ClaimPending(1);
    _trainResultKills = -1;
  }
  if (_noBoss) return;
  _bossResult = 0;
  _bossMenu = false;
  if (_forestResult != 0) {
    ClaimPending(1);
    _forestResult = 0;
  }
  if (_defendResult != 0) {
    ClaimPending(1);
    _defendResult = 0;
  }
  if (InSideMode() || _state != State::Playing || _prestT >= 0) return;

  const int r = std::max(_stage, _bestStage);
  AutoGear(r);
  AutoDaily(r);

  RefreshTickets();
  RefreshForestTickets();
  RefreshDefendTickets();
  const double now = Time::Now();
  const bool fresh = now - _stageStartT < 2;
  // A side mission is only asked for once it is in the game (its dock entry opens).
  if (fresh && now - _lastBossTry > 20) {
    if (DockOpens(6) && r > 20 && _trainTickets > 0) {
      _trainRequested = true;
      return;
    }
    if (DockOpens(8) && r > 25 && now - _lastForestTry > 150) {
      _forestRequested = true;
      return;
    }
    if (DockOpens(10) && r > 27 && _defendTickets > 0) {
      _defendRequested = true;
      return;
    }
  }
  if (r > 5 && fresh && now - _lastBossTry > 90) {
    _bossRequested = true;
    return;
  }
  AutoPrestige();
}

}  // namespace sb
