// The tool bag, the free box tokens and the collection book.
//
// Game holds one as _bagState; the fields keep the names they had in Game.
#pragma once
#include <set>
#include <vector>

#include "model/item.h"

namespace sb {

struct BagState {
  // Bag, boxes, collection book
  std::vector<Item> _bag;  // the tools in the bag, at most BagSize from boxes and the crate
  int _boxes = 0;          // free box tokens, spent before gems
  float _bagHintT = 0;     // not read yet
  std::set<int> _dex;      // discovered tool codes
};

}  // namespace sb
