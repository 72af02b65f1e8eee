// Pets: their levels, the two brought along and their figures, and the acorns they eat.
//
// Game holds one as _pets; the fields keep the names they had in Game.
#pragma once
#include <array>
#include <optional>

#include "collections/pet_actor.h"

namespace sb {

struct PetState {
  // Pets
  std::array<int, 8> _petLv{};                        // each pet's level; 0 not met yet
  std::array<int, 2> _petOn{-1, -1};                  // the two pets brought along; -1 for none
  double _snacks = 0;                                 // acorns
  std::array<std::optional<PetActor>, 2> _petActors;  // their figures
};

}  // namespace sb
