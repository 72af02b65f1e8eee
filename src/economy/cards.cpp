// Coins and the three upgrade cards: buying, press-and-hold repeat, and crediting coins
// when their sprite reaches the counter. The automatic play's buyer is in
// automation/auto_play.cpp.
#include <algorithm>
#include <string>

#include "base/amounts.h"
#include "base/config.h"
#include "base/fmt.h"
#include "core/game.h"
#include "platform/time.h"
#include "presentation/sfx.h"

namespace sb {

bool Game::TryBuy(int i) {
  if (i < 0 || i >= int(_economy._lv.size())) return false;
  const size_t c = size_t(i);
  const double cost = Config::CardCost(_economy._lv[c]);
  if (_economy._coins < cost) return false;
  _economy._coins -= cost;
  const int lv = ++_economy._lv[c];
  _economy._punch[c] = 1;
  _economy._buyTimes.push_back(Time::Now());
  Log("buy", std::string(CardNames[c]) + " Lv" + std::to_string(lv) + " cost " + Fmt::Fixed(cost, 0));
  // Each level rings a little higher, up to level 30.
  if (_sfx) _sfx->Play(Sfx::Buy, 0.6f, 0.02f, 1 + 0.01f * float(std::min(lv, 30)));
  return true;
}

void Game::ProcessCards(float udt) {
  // The card screen marks a card held in every interface event its button is down;
  // here, once a frame, a new press buys at once and a long press repeats.
  for (size_t i = 0; i < _economy._lv.size(); ++i) {
    if (_economy._held[i]) {
      if (!_economy._wasHeld[i]) {
        TryBuy(int(i));
        _economy._holdT[i] = 0;
        _economy._repeatAcc[i] = 0;
      } else {
        _economy._holdT[i] += udt;
        if (_economy._holdT[i] > Config::LongPressDelay) {
          _economy._repeatAcc[i] += udt;
          while (_economy._repeatAcc[i] >= Config::LongPressRepeat) {
            _economy._repeatAcc[i] -= Config::LongPressRepeat;
            if (!TryBuy(int(i))) {
              // Out of coins: no backlog of purchases waits for the next coin.
              _economy._repeatAcc[i] = 0;
              break;
            }
          }
        }
      }
    }
    _economy._wasHeld[i] = _economy._held[i];
    _economy._held[i] = false;
  }
}

void Game::OnCoinArrived(double amount) {
  PunchCoins();
  Credit(_economy._coins, amount);
  if (_sleepState._sleep) Credit(_sleepState._sleepGot, amount);
  TrackEarning(amount);
  if (_sfx) _sfx->PlayCoin();
}

void Game::TrackEarning(double amount) { Credit(_offline._earnWindow, amount); }

}  // namespace sb
