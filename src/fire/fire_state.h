// What stands on the current floor: its fires, its trapped ducks and the room.
//
// Game holds one as _fire; the fields keep the names they had in Game.
#pragma once
#include <memory>
#include <vector>

#include "fire/fire_table.h"
#include "fire/survivor.h"

namespace sb {

class Room;

struct FireState {
  FireTable _fires;  // in the order they were added: the order every scan walks
  std::vector<std::unique_ptr<Survivor>> _survivors;  // the trapped ducks of the floor
  std::unique_ptr<Room> _room;                        // the floor's room: its size, walls and walking grid
};

}  // namespace sb
