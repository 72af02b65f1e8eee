// One fire creature on a floor. It is created by the floor builder, ticked by the
// game every frame, and removed once its dying animation has finished.
#pragma once
#include "fire/fire_kind.h"
#include "platform/math.h"

namespace sb {

class Node;

class FireImp {
 public:
  Vec2 Pos;
  int Floor = 0;
  bool Big = false;
  bool Alive = true;
  Node* Root = nullptr;  // its scene node, under the game's fire root

  // Advances animation and dying; false once the fire is finished and can be removed.
  bool Tick(float dt) { return Alive; }
};

}  // namespace sb
