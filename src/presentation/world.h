// World: the room's scenery and smoke, and the builder of each floor's layout.
#pragma once
#include "platform/behaviour.h"

namespace sb {

class Fx;

class World : public Behaviour {
 public:
  void SetFx(Fx* fx) { _fx = fx; }

 private:
  Fx* _fx = nullptr;
};

}  // namespace sb
