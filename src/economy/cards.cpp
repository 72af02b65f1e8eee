// Coins and the three upgrade cards: buying, press-and-hold repeat, the autoplay
// buyer (which taps a card as a player does), and crediting coins when their sprite
// reaches the counter.
#include <algorithm>
#include <string>

#include "core/amounts.h"
#include "core/config.h"
#include "core/fmt.h"
#include "core/game.h"
#include "platform/time.h"
#include "presentation/sfx.h"

namespace sb {

bool Game::TryBuy(int i) {
  if (i < 0 || i >= int(_lv.size())) return false;
  const size_t c = size_t(i);
  const double cost = Config::CardCost(_lv[c]);
  if (_coins < cost) return false;
  _coins -= cost;
  const int lv = ++_lv[c];
  _punch[c] = 1;
  _buyTimes.push_back(Time::Now());
  Log("buy", std::string(CardNames[c]) + " Lv" + std::to_string(lv) + " cost " + Fmt::Fixed(cost, 0));
  // Each level rings a little higher, up to level 30.
  if (_sfx) _sfx->Play(Sfx::Buy, 0.6f, 0.02f, 1 + 0.01f * float(std::min(lv, 30)));
  return true;
}

void Game::ProcessCards(float udt) {
  // The card screen marks a card held in every interface event its button is down;
  // here, once a frame, a new press buys at once and a long press repeats.
  for (size_t i = 0; i < _lv.size(); ++i) {
    if (_held[i]) {
      if (!_wasHeld[i]) {
        TryBuy(int(i));
        _holdT[i] = 0;
        _repeatAcc[i] = 0;
      } else {
        _holdT[i] += udt;
        if (_holdT[i] > Config::LongPressDelay) {
          _repeatAcc[i] += udt;
          while (_repeatAcc[i] >= Config::LongPressRepeat) {
            _repeatAcc[i] -= Config::LongPressRepeat;
            if (!TryBuy(int(i))) {
              // Out of coins: no backlog of purchases waits for the next coin.
              _repeatAcc[i] = 0;
              break;
            }
          }
        }
      }
    }
    _wasHeld[i] = _held[i];
    _held[i] = false;
  }
}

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

void Game::OnCoinArrived(double amount) {
  _coinPunch = 1;
  Credit(_coins, amount);
  if (_sleep) Credit(_sleepGot, amount);
  TrackEarning(amount);
  if (_sfx) _sfx->PlayCoin();
}

void Game::TrackEarning(double amount) { Credit(_earnWindow, amount); }

}  // namespace sb
