/*
 * Answers lookups by tool and tier from the static tables, drawing box tools by major and finding
 * sprites from the most specific name to the plainest.
 */
#include "model/tools.h"

#include <algorithm>

#include "model/tiers.h"
#include "platform/random.h"

namespace sb {

bool Tools::IsValid(Tool t) {
  const int v = int(t);
  return v >= 0 && v < Count;
}

const ToolInfo& Tools::Get(Tool t) { return All()[IsValid(t) ? size_t(t) : size_t(Tool::Cup)]; }

Tool Tools::RandomTool(int tier) {
  // Major returns -1 for tier 0 and below; the clamp turns that into row 0.
  const auto& pool = Pools()[size_t(std::clamp(Tiers::Major(tier), 0, PoolCount - 1))];
  return pool[size_t(Rand::Range(0, int(pool.size())))];
}

std::array<std::string, 3> Tools::SpriteNames(Tool t, int tier) {
  const std::string base = "tool_" + std::string(KeyName(t));
  const std::string major = std::to_string(std::max(0, Tiers::Major(tier)));
  return {base + "_" + major + "_" + std::to_string(Tiers::Minor(tier)), base + "_" + major, base};
}

SpritePtr Tools::Sprite(Tool t, int tier, const std::function<SpritePtr(const std::string&)>& load) {
  if (!load) return nullptr;
  // WaterGun at tier 5 tries tool_watergun_1_2, then tool_watergun_1, then tool_watergun.
  for (const auto& name : SpriteNames(t, tier))
    if (auto s = load(name)) return s;
  return nullptr;
}

}  // namespace sb
