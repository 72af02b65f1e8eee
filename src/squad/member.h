// One duck of the squad: its tool, tier, position, target and timers.
// The squad is an ordered list of at most three; member 0 leads.
#pragma once
#include "platform/math.h"
#include "squad/tool.h"

namespace sb {

class Node;

struct Member {
  sb::Tool Tool = sb::Tool::Cup;  // qualified: the field shares the type's name
  int Tier = 0;
  Vec2 Pos;
  bool Moving = false;
  Node* DuckNode = nullptr;
};

}  // namespace sb
