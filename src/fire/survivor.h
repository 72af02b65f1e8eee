// A trapped duck waiting on a floor to be rescued.
#pragma once
#include "platform/math.h"

namespace sb {

class Node;

class Survivor {
 public:
  Vec2 Pos;
  int Floor = 0;
  bool Rescued = false;
  float TalkT = 0;       // seconds until its next call for help
  Node* Root = nullptr;

  void Tick(float dt) {}
};

}  // namespace sb
