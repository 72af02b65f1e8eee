// The automatic play's card buyer, once a frame: the cheapest of the three upgrade cards,
// a moment after the coins for it first suffice.
#include "base/config.h"
#include "core/game.h"
#include "platform/time.h"

namespace sb {

void Game::AutoPlay() {
  // The cheapest card; on a tie the lower index stays.
  size_t pick = 0;
  for (size_t i = 1; i < _economy._lv.size(); ++i)
    if (Config::CardCost(_economy._lv[i]) < Config::CardCost(_economy._lv[pick])) pick = i;

  if (_economy._coins < Config::CardCost(_economy._lv[pick])) {
    _automation._affordSince = -1;
    return;
  }
  // A short wait after the coins first suffice, so the run looks like a player's.
  const double now = Time::Now();
  if (_automation._affordSince < 0) _automation._affordSince = now;
  // A tap on the card, as a player's: held for one frame, it buys at the next Step.
  if (now - _automation._affordSince >= 0.3) {
    Raise({CommandKind::HoldCard, int(pick)});
    _automation._affordSince = -1;
  }
}

}  // namespace sb
