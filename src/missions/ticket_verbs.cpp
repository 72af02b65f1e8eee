// The missions' tickets of the day, their result panels and their part of a loaded
// record, as the economy's day roll, the automation and the save change them.
#include <algorithm>
#include <cstdint>

#include "core/game.h"
#include "persistence/save_data.h"

namespace sb {

// Each mission has its own day stamp and refills by itself. Tickets are set, not added, so unused
// ones do not pile up.
void Game::RefreshTickets() {
  if (RollDay(_training._trainDay)) _training._trainTickets = TrainTicketsPerDay;
}
void Game::RefreshForestTickets() {
  if (RollDay(_forestState._forestDay)) _forestState._forestTickets = ForestTicketsPerDay;
}
void Game::RefreshDefendTickets() {
  if (RollDay(_defence._defendDay)) _defence._defendTickets = DefendTicketsPerDay;
}

// Pulls back only stamps that lie ahead: with today at 100, a stamp of 103 becomes 100 and one of
// 98 stays.
void Game::ClampTicketDays(int64_t today) {
  for (int64_t* stamp : {&_training._trainDay, &_forestState._forestDay, &_defence._defendDay})
    *stamp = std::min(*stamp, today);
}

// Only leaves a note: the next TickForest takes the win, so the forest does not end inside the
// caller.
void Game::ForestCleared() { _forestState._forestWinPending = true; }

// Clears the stored result only; rewards and levels stay as they are. Training is reset to -1, the
// others to 0.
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

// A day of 0 means no tickets were counted yet, so the stored number is ignored for a starting
// count. Levels are raised to at least 1.
void Game::RestoreMissions(const SaveData& d) {
  _bossState._bossLv = std::max(1, d.bossLv);
  _training._trainDay = d.trainDay;
  _training._trainTickets = d.trainDay == 0 ? 2 : d.trainTickets;
  _forestState._forestLv = std::max(1, d.forestLv);
  _forestState._forestDay = d.forestDay;
  _forestState._forestTickets = d.forestDay == 0 ? 3 : d.forestTickets;
  _defence._defendLv = std::max(1, d.defendLv);
  _defence._defendDay = d.defendDay;
  _defence._defendTickets = d.defendDay == 0 ? 3 : d.defendTickets;
}

}  // namespace sb
