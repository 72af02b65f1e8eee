// The automatic play's card buyer, once a frame: the cheapest of the three upgrade cards,
// a moment after the coins for it first suffice.
#include "base/config.h"
#include "core/game.h"
#include "platform/time.h"

namespace sb {

void Game::AutoPlay() {
  // The cheapest card; on a tie the lower index stays.
  size_t pick = 0;
  for (size_t i = 1; i < _lv.size(); ++i)
    if (Config::CardCost(_lv[i]) < Config::CardCost(_lv[pick])) pick = i;

  if (_coins < Config::CardCost(_lv[pick])) {
    _affordSince = -1;
    return;
  }
  // A short wait after the coins first suffice, so the run looks like a player's.
  const double now = Time::Now();
  if (_affordSince < 0) _affordSince = now;
  // A tap on the card, as a player's: held for one frame, it buys at the next Step.
  if (now - _affordSince >= 0.3) {
    Raise({CommandKind::HoldCard, int(pick)});
    _affordSince = -1;
  }
}

}  // namespace sb
