// Supply defence: a try's level, clocks and crate, its pay, the tickets of the day.
//
// Game holds one as _defence; the fields keep the names they had in Game.
#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace sb {

class FireImp;
class Node;
class SpriteRenderer;

struct DefenceState {
  static constexpr int TicketsPerDay = 3;  // tries a day

  bool _defend = false;  // a try runs
  // The level, the floor to return to, the result (1 won, 2 lost), tickets left.
  int _defendLv = 1, _defendReturnFloor = 0, _defendResult = 0, _defendTickets = TicketsPerDay;
  int64_t _defendDay = 0;  // the day the tickets count
  // Seconds of the try left, to the next fire from the edges, to the next spread.
  float _defendT = 0, _defendSpawnT = 0, _defendSpreadT = 0;
  Vec2 _defendGoal;                                                // where the crate stands
  Node* _defendCrate = nullptr;                                    // the crate's node
  std::array<std::pair<SpriteRenderer*, Color>, 6> _crateParts{};  // its parts and their own colours
  int _defendLastGems = 0, _defendLastAcorns = 0;                  // what the last try paid
  std::vector<FireImp*> _spreaders;  // this wave's fires that spread (kept for its capacity)
};

}  // namespace sb
