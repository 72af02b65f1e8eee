// How the other subsystems pay and are paid, and the economy's part of the save (the
// loaded record, the income estimate): they call these rather than writing its state.
#include <algorithm>
#include <limits>

#include "base/amounts.h"
#include "core/game.h"
#include "persistence/save_data.h"

namespace sb {

void Game::CreditGems(double gems) { Credit(_economy._gems, gems); }

// The balance is not tested here, so the caller must already know that it covers the price.
void Game::SpendGems(double gems) { _economy._gems -= gems; }

// Raises the balance to a floor and never lowers it: with atLeast 50, a balance of 30 becomes 50
// and one of 80 stays 80.
void Game::TopUpGems(double atLeast) { _economy._gems = std::max(_economy._gems, atLeast); }

void Game::NoteSleepKill() {
  if (_sleepState._sleep) ++_sleepState._sleepKills;
}

void Game::PendReward(double gems, double acorns) {
  _daily._pendGems += gems;
  _daily._pendAcorns += acorns;
}

// The punch fades linearly and stops at zero, so a value of 1 is gone after an eighth of a second.
void Game::EaseCardPunch(float udt) {
  for (float& p : _economy._punch) p = std::max(0.f, p - 8 * udt);
}

// An index outside the cards is ignored; the sign is tested before the cast, which would turn -1
// into a huge index.
void Game::HoldCard(int card) {
  if (card >= 0 && card < int(_economy._held.size())) _economy._held[size_t(card)] = true;
}

// Restarts the idle count that TickSleep compares with its limit; it does not end a sleep already
// begun.
void Game::NoteTouch() { _sleepState._idleT = 0; }

void Game::AddSeeds(double seeds) { _economy._seeds += seeds; }

void Game::SetGems(double gems) { _economy._gems = gems; }

// Replaces an offer still waiting instead of adding to it.
void Game::OfferOfflineTrip(int from, int to, double reward) {
  _offline._offlineFrom = from;
  _offline._offlineTo = to;
  _offline._offlineReward = reward;
}

void Game::SetSeeds(double seeds) { _economy._seeds = seeds; }

void Game::SetCardLevels(const std::array<int, 3>& lv) { _economy._lv = lv; }

void Game::TickEarnEstimate(float udt) {
  _offline._earnT += udt;
  if (_offline._earnT >= EarnWindowSecs) {
    // Divides by the time really elapsed, since the last tick may overshoot the window's length.
    const double window = _offline._earnWindow / _offline._earnT;
    // The first window is taken whole; later ones count half, so a rate of 10 and a window of 20
    // give 15.
    _offline._rate = _offline._rate <= 0 ? window : 0.5 * _offline._rate + 0.5 * window;
    _offline._earnWindow = 0;
    _offline._earnT = 0;
  }
}

void Game::RestoreEconomy(const SaveData& d) {
  _economy._coins = d.coins;
  _economy._gems = d.gems;
  _offline._rate = d.rate;
  CopyFirst(_economy._lv, d.lv);
  _economy._seeds = d.seeds;
  CopyFirst(_economy._perm, d.perm);
  if (d.buffs)
    CopyFirst(_economy._buffT, *d.buffs);
  else if (d.siren > 0)
    _economy._buffT.fill(d.siren);  // older records kept one siren timer for all three buffs
  _daily._seen = d.seen;
  _daily._seenLoaded = true;
  _economy._autoUpT = d.autoUp;
  CopyFirst(_daily._mis, d.mis);
  _daily._misClaimed = d.misClaimed;
  _daily._misDay = d.misDay;
  _daily._supplyDay = d.supplyDay;
  _economy._prestAdUsed = d.prestAdUsed;
  _economy._prestAdDay = d.prestAdDay;
}

void Game::KeepAmountsSaveable(const SaveData& last) {
  // Only what is no number is an error.
  for (double* amount : {&_economy._coins, &_economy._gems, &_economy._seeds})
    *amount = std::min(*amount, std::numeric_limits<double>::max());
  // An overflow to infinity was capped above, while a NaN passes through std::min unchanged and
  // reaches these calls.
  KeepFinite(_economy._coins, last.coins, "coins");
  KeepFinite(_economy._gems, last.gems, "gems");
  KeepFinite(_daily._pendGems, 0, "pending gems");
  KeepFinite(_offline._rate, last.rate, "rate");
  KeepFinite(_economy._seeds, last.seeds, "seeds");
  KeepFinite(_daily._pendAcorns, 0, "pending acorns");
  KeepFinite(_economy._autoUpT, last.autoUp, "autoUp");
  for (size_t i = 0; i < _economy._buffT.size(); ++i)
    KeepFinite(_economy._buffT[i], last.buffs && i < last.buffs->size() ? (*last.buffs)[i] : 0.f, "buffs");
}

}  // namespace sb
