// The wardrobe: the items owned, what each duck wears, and the duck being dressed.
//
// Game holds one as _skins; the fields keep the names they had in Game.
#pragma once
#include <array>

namespace sb {

struct SkinState {
  // Skins
  int _skinOwned = 0;  // bit k: wardrobe item k is owned
  // Per duck, the helmet or hat and the neck piece worn; -1 for none.
  std::array<int, 3> _skinOn{-1, -1, -1}, _neckOn{-1, -1, -1};
  int _skinDuck = 0;  // the duck being dressed
};

}  // namespace sb
