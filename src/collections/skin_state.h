// The wardrobe: the items owned and what each duck wears (the duck being dressed is
// the interface's, in UiState).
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
};

}  // namespace sb
