// How the daily rewards and the save fill the collections: they call these rather
// than writing the bag or the pets' state.
#include <algorithm>
#include <limits>

#include "base/amounts.h"
#include "core/game.h"
#include "persistence/save_data.h"

namespace sb {

void Game::CreditSnacks(double acorns) { Credit(_pets._snacks, acorns); }

void Game::PutInBag(const Item& item) { _bagState._bag.push_back(item); }

void Game::SetSnacks(double acorns) { _pets._snacks = acorns; }

void Game::SetUpTestPets() {
  _pets._petLv = {1, 2, 3, 4, 1, 2, 3, 4};
  _pets._petOn = {0, 6};
  _pets._snacks = 200;
}

void Game::SetUpTestSkins() {
  // Sets bits 0 to 23; the highest number worn below is 23, so each one put on here has its bit
  // set.
  _skins._skinOwned = (1 << 24) - 1;
  _skins._skinOn = {8, 9, 19};
  _skins._neckOn = {20, 23, 22};
}

void Game::RestoreCollections(const SaveData& d) {
  _bagState._boxes = d.boxes;
  _bagState._dex.insert(d.dex.begin(), d.dex.end());
  _skins._skinOwned = d.skins;
  CopyFirst(_skins._skinOn, d.skinOn);
  CopyFirst(_skins._neckOn, d.neckOn);
  CopyFirst(_pets._petLv, d.petLv);
  CopyFirst(_pets._petOn, d.petOn);
  _pets._snacks = d.snacks;

  _gear._gearBag.clear();
  for (const auto& g : UnpackGear(d.gear, false)) _gear._gearBag.push_back(*g);
  // The saved masks go in before SeeGear runs, which then adds the bits of the pieces held; copied
  // later, they would overwrite those bits.
  CopyFirst(_gear._gearSeen, d.gearSeen);
  for (const auto& g : _gear._gearBag) SeeGear(g);
  // One flat list holds both kinds: entries 0 to 2 are fairies, 3 to 5 rides. A list of four fills
  // the fairy slots and the first ride slot, and the other two ride slots end up empty.
  auto on = UnpackGear(d.gearOn, true);
  for (size_t i = 0; i < 3; ++i) {
    _gear._fairyOn[i] = i < on.size() ? on[i] : std::nullopt;
    _gear._tubeOn[i] = i + 3 < on.size() ? on[i + 3] : std::nullopt;
    if (_gear._fairyOn[i]) SeeGear(*_gear._fairyOn[i]);
    if (_gear._tubeOn[i]) SeeGear(*_gear._tubeOn[i]);
  }

  _bagState._bag.clear();
  for (const auto& entry : d.bag)
    if (auto it = FromData(entry)) _bagState._bag.push_back(*it);
}

void Game::KeepSnacksSaveable(const SaveData& last) {
  // An infinite count becomes the largest finite double. NaN fails the comparison inside std::min
  // and passes through unchanged to KeepFinite.
  _pets._snacks = std::min(_pets._snacks, std::numeric_limits<double>::max());
  KeepFinite(_pets._snacks, last.snacks, "snacks");
}

}  // namespace sb
