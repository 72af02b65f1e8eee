// Offline earnings: the income estimate the save keeps, and the offer of coins and
// floors for the time away, made when the save is read, that waits for its claim.
//
// Game holds one as _offline; the fields keep the names they had in Game.
#pragma once

namespace sb {

struct OfflineState {
  // Offline earnings
  double _offlineReward = 0;             // coins offered for the time away
  double _earnWindow = 0;                // coins earned in the current estimate window
  float _earnT = 0;                      // seconds of that window
  double _rate = 0;                      // the estimated income, coins per second
  int _offlineFrom = 0, _offlineTo = 0;  // the floors climbed while away: from stage, to stage
};

}  // namespace sb
