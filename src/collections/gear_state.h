// Gear: the water fairies and rides owned and worn, the pieces seen, and the sprites
// that show them on the squad.
//
// Game holds one as _gear; the fields keep the names they had in Game.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/gear.h"

namespace sb {

class SpriteRenderer;

struct GearState {
  // Gear
  std::vector<Gear> _gearBag;                            // the pieces owned and not worn
  std::array<std::optional<Gear>, 3> _fairyOn, _tubeOn;  // the fairies and rides worn, one slot per duck
  // The fairies' and rides' sprites on the ducks, and the rides' back halves.
  std::array<SpriteRenderer*, 3> _fairySr{}, _tubeSr{}, _tubeBack{};
  std::array<SpriteRenderer*, 3> _fairyItem{};   // the fairies' item pictures
  std::array<SpriteRenderer*, 6> _tubeHalves{};  // not used yet
  std::array<float, 3> _rideFlip{1, 1, 1};       // which way each ride faces
  std::array<int64_t, 2> _gearSeen{};            // per kind, bit t: a piece of tier t has been seen
  // How many squad members the gear and pet looks were last built for.
  int _gearLookSquad = -1;
};

}  // namespace sb
