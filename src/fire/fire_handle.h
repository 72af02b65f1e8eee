// A name for a fire that may outlive it: the slot the fire holds in the game's fire
// table and that slot's generation. The game resolves a handle to the fire, or to null
// once that fire has been removed (the slot's generation moves on), so anything kept
// across frames (a duck's target, a shot's, the boss) holds a handle, never a pointer.
// A default handle names no fire. There is deliberately no test for "set": only
// resolving tells whether the fire is still there.
#pragma once
#include <cstdint>

namespace sb {

struct FireHandle {
  uint32_t Index = 0;       // slot in the fire table
  uint32_t Generation = 0;  // the slot's generation when the fire took it; 0 is no fire

  friend bool operator==(FireHandle, FireHandle) = default;
};

}  // namespace sb
