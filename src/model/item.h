// A tool in the bag or in a duck's hands: the pair (tool, tier). Two items with the
// same pair are interchangeable; merging needs equal tiers.
#pragma once
#include "model/tool.h"

namespace sb {

struct Item {
  sb::Tool Tool = sb::Tool::Cup;  // qualified: the field shares the type's name
  int Tier = 0;
  float NewT = 0;  // seconds it is still highlighted as new; not saved
};

}  // namespace sb
