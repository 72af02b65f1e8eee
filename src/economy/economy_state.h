// Currencies and progression: coins, gems and seeds, the upgrade cards and their
// press-and-hold input, permanent upgrades, siren buffs, the move to a new district
// and the auto-upgrade.
//
// Game holds one as _economy; the fields keep the names they had in Game.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace sb {

struct EconomyState {
  // Upgrade cards and currencies
  double _coins = 0, _gems = 0;                 // the currencies
  std::array<int, 3> _lv{};                     // the upgrade cards' levels
  std::array<float, 3> _punch{};                // each card's pulse after a purchase
  std::array<bool, 3> _held{}, _wasHeld{};      // a card is pressed this pass, and was the pass before
  std::array<float, 3> _holdT{}, _repeatAcc{};  // how long it has been held, and the repeat purchases' clock
  std::vector<double> _buyTimes;                // clock times of card purchases

  // Prestige, permanent upgrades, buffs, auto-upgrade
  double _seeds = 0;                    // seeds, paid by the moves to a new district
  std::array<int, 3> _perm{};           // the permanent upgrades' levels
  std::array<float, 3> _buffT{};        // seconds left of each siren buff
  float _prestT = -1;                   // seconds into a move's sequence; -1 while none runs
  double _prestGain = 0;                // the seeds the running move pays
  int _prestAdUsed = 0;                 // x3 moves made on day _prestAdDay
  int64_t _prestAdDay = 0;              // the day _prestAdUsed counts
  float _autoUpT = 0, _autoUpTick = 0;  // seconds of auto-upgrade left, and to its next purchase
};

}  // namespace sb
