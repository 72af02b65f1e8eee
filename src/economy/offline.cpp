// Time away: the offer worked out at load is paid here, first as card levels bought
// cheapest first, then the floors climbed while away, and what is left flies in as coins.
#include <algorithm>
#include <cmath>

#include "base/config.h"
#include "base/fmt.h"
#include "base/themes.h"
#include "core/game.h"
#include "presentation/fx.h"
#include "presentation/sfx.h"

namespace sb {

bool Game::HasOffline() const {
  return _offline._offlineReward > 0 || _offline._offlineFrom < _offline._offlineTo;
}

std::array<int, 3> Game::OfflineLevels(double coins) const {
  std::array<int, 3> lv = _economy._lv;
  for (int n = 0; n < 2000; ++n) {
    int pick = 0;
    for (int i = 1; i < 3; ++i)
      if (Config::CardCost(lv[size_t(i)]) < Config::CardCost(lv[size_t(pick)])) pick = i;
    const double cost = Config::CardCost(lv[size_t(pick)]);
    // Written so that a coin sum that is not a number buys nothing.
    if (!(coins >= cost)) break;
    ++lv[size_t(pick)];
    coins -= cost;
  }
  return lv;
}

int Game::OfflineJoins(int from, int to) const {
  int below = 0, crossed = 0;
  for (int e : Config::JoinAfterStage) {
    if (e < to) ++below;
    if (from <= e && e < to) ++crossed;
  }
  // A squad sized from the best stage (after a move to a new district) may hold these
  // members already: only the missing ones join, never beyond the join stages passed.
  const int room =
      std::min(Config::MaxSquad, 1 + below) - int(_squadState._squad.size()) - _squadState._pendingJoins;
  return std::clamp(crossed, 0, std::max(0, room));
}

void Game::ClaimOffline(int mult) {
  // The catch-up rebuilds the floor: it waits while a side mission, a move or the
  // loading screen holds the scene (the panel stays until then).
  if (!HasOffline() || !SideModeFree()) return;
  double c = _offline._offlineReward * std::max(1, mult);
  _offline._offlineReward = 0;

  const std::array<int, 3> target = OfflineLevels(c);
  for (size_t i = 0; i < 3; ++i)
    while (_economy._lv[i] < target[i]) {
      c -= Config::CardCost(_economy._lv[i]);
      ++_economy._lv[i];
      _economy._punch[i] = 1;
    }
  c = std::max(0.0, c);  // the same prices taken in another order may round below zero

  if (_offline._offlineFrom < _offline._offlineTo && _cycle._stage < _offline._offlineTo) {
    QueueJoins(OfflineJoins(_offline._offlineFrom, _offline._offlineTo));
    MoveToStage(_offline._offlineTo);
    StartFloor(Themes::FloorOf(_cycle._stage));
    ResumePlaying();
    SnapCamera();
    FadeFromBlack();
  }
  _offline._offlineFrom = _offline._offlineTo = 0;

  if (c > 0) {
    if (_fx && !_squadState._squad.empty()) {
      const Vec2 p = _squadState._squad[0].Pos;
      _fx->Coins({p.x, p.y + 1}, c, 14);
    } else {
      OnCoinArrived(c);
    }
  }
  if (_sfx) _sfx->Play(Sfx::Clear, 0.8f, 0, 1);
  Log("offline", Fmt::Fixed(c, 0));
  Save();
}

double Game::OfflineTime(double away) {
  // A clock set back counts as no time away, a long absence as the cap.
  const double seconds = std::clamp(away, 0.0, OfflineCapHours * 3600);
  if (seconds > 60) {
    if (_offline._rate > 0) _offline._offlineReward = seconds * _offline._rate * OfflineRateFactor;
    if (_cycle._stage < _cycle._bestStage)
      _offline._offlineTo =
          int(std::min<double>(_cycle._bestStage, _cycle._stage + std::floor(seconds / OfflineSecsPerFloor)));
  }
  _offline._offlineFrom = _cycle._stage;
  return seconds;
}

}  // namespace sb
