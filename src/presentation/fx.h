// Fx: the pooled effect sprites (puffs, splashes, coins, floating texts, bubbles).
#pragma once
#include <functional>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace sb {

class Node;

class Fx : public Behaviour {
 public:
  using CoinArrived = std::function<void(double amount)>;

  // Coins fly towards the counter and credit their share through onArrive.
  void Init(Node* coinSource, CoinArrived onArrive) {
    _source = coinSource;
    _onArrive = std::move(onArrive);
  }
  void Puff(Vec2 pos, float scale) {}

 private:
  Node* _source = nullptr;
  CoinArrived _onArrive;
};

}  // namespace sb
