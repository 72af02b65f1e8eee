// Forest fires: a visit's level, clock and score, the animals on the hillside, the
// tickets of the day.
//
// Game holds one as _forestState; the fields keep the names they had in Game.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/texture.h"

namespace sb {

class Node;
class SpriteRenderer;

struct ForestState {
  static constexpr int TicketsPerDay = 3;  // visits a day

  // One animal of the forest: its node, where it sits, whether it was saved.
  struct Wild {
    Node* Sr = nullptr;             // its node "wild"; the picture or the drawn figure hang below
    SpriteRenderer* Pic = nullptr;  // the picture, when the kind has art
    Node* Calm = nullptr;           // the drawn figure's saved look (null with art)
    Node* Fear = nullptr;           // the drawn figure's frightened look (null with art)
    Vec2 Pos;
    bool Saved = false;
    float T = 0;
    SpritePtr Scared, Happy;
    std::string_view Line;
  };

  bool _forest = false;  // a visit runs
  // The level, the floor to return to, the result shown (1 won, 2 lost, 0 none).
  int _forestLv = 1, _forestReturnFloor = 0, _forestResult = 0;
  float _forestT = 0;                                    // seconds of the visit left
  float _forestDone = 0;                                 // share of the fires put out, at the end
  int _forestTickets = TicketsPerDay, _forestTotal = 0;  // tickets left; the fires there were at the start
  int _forestGotSnacks = 0;                              // the acorns the result pays
  int64_t _forestDay = 0;                                // the day the tickets count
  double _lastForestTry = -999;                          // clock time of the last visit started
  std::vector<Wild> _wilds;                              // the animals on the hillside
  bool _forestWinPending = false;  // the last fire is out: the win is paid at the next frame
  int _forestWildAcorns = 0;       // acorns of the animals saved
};

}  // namespace sb
