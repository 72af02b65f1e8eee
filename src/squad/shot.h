// Pooled projectiles, foam patches and mini pops. The pools only ever grow: a
// finished shot is parked inactive and handed out again.
#pragma once
#include "platform/math.h"
#include "squad/tool.h"

namespace sb {

class Node;

struct Shot {
  bool Active = false;
  Tool Kind = Tool::Cup;
  int Tier = 0;
  Vec2 Pos, Vel;
  Node* View = nullptr;
};

struct FoamPatch {
  bool Active = false;
  Vec2 Pos;
  float Radius = 0, Life = 0;
  Node* View = nullptr;
};

struct MiniPop {
  bool Active = false;
  Vec2 Pos;
  float T = 0;
};

}  // namespace sb
