// A piece of gear: a water fairy (kind 0) or a ride (kind 1) of some tier and stat.
#pragma once

namespace sb {

struct Gear {
  int Kind = 0;
  int Tier = 0;
  int Stat = 0;
  float NewT = 0;  // seconds of the "new" highlight; not saved
};

}  // namespace sb
