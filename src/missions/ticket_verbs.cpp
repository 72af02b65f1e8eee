// The missions' tickets of the day and their result panels, as the economy's day
// roll and the automation's commands change them.
#include <algorithm>
#include <cstdint>

#include "core/game.h"

namespace sb {

void Game::RefreshTickets() {
  if (RollDay(_training._trainDay)) _training._trainTickets = TrainTicketsPerDay;
}
void Game::RefreshForestTickets() {
  if (RollDay(_forestState._forestDay)) _forestState._forestTickets = ForestTicketsPerDay;
}
void Game::RefreshDefendTickets() {
  if (RollDay(_defence._defendDay)) _defence._defendTickets = DefendTicketsPerDay;
}

void Game::ClampTicketDays(int64_t today) {
  for (int64_t* stamp : {&_training._trainDay, &_forestState._forestDay, &_defence._defendDay})
    *stamp = std::min(*stamp, today);
}

void Game::ForestCleared() { _forestState._forestWinPending = true; }

void Game::DismissMissionResult(MissionKind kind) {
  switch (kind) {
    case MissionKind::Boss:
      _bossState._bossResult = 0;
      break;
    case MissionKind::Training:
      _training._trainResultKills = -1;
      break;
    case MissionKind::Forest:
      _forestState._forestResult = 0;
      break;
    case MissionKind::Defend:
      _defence._defendResult = 0;
      break;
  }
}


}  // namespace sb
