// The texts the bag and the collection show for a (tool, tier) pair, made once on first
// use, so a panel that stays open builds no strings frame after frame.
#pragma once
#include <string>

#include "model/tool.h"

namespace sb {

struct ItemTexts {
  // The tool's name, a space and the tier's stars: the caption under a bag cell.
  static const std::string& Caption(Tool t, int tier);
  // The attack rating as a number ("1.8a").
  static const std::string& Attack(Tool t, int tier);
  // "공격 " and the attack rating, as the squad cards show it.
  static const std::string& AttackLine(Tool t, int tier);
  // The stars of the tier's minor and the attack rating, as the collection detail shows it.
  static const std::string& StarsAttack(Tool t, int tier);
  // The star colours a tool's collection row spans ("초록별~" when it reaches the top).
  static const std::string& Span(Tool t);
};

}  // namespace sb
