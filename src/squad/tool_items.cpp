// Items as the squad and the bag see them: their pictures and random new ones.
#include "core/game.h"
#include "model/tiers.h"
#include "model/tools.h"
#include "presentation/art.h"

#include <algorithm>
#include <array>
#include <optional>

namespace sb {

Tool Game::RandomTool(int tier) { return Tools::RandomTool(tier); }

SpritePtr Game::ToolSprite(const Item& item) const {
  // Looked up once per tool and tier: the panels ask for every cell on every pass.
  static std::array<std::array<std::optional<SpritePtr>, Tiers::Max + 1>, Tools::Count> cache;
  const int k = Tools::IsValid(item.Tool) ? int(item.Tool) : int(Tool::Cup);
  const int t = std::clamp(item.Tier, 0, Tiers::Max);
  auto& slot = cache[size_t(k)][size_t(t)];
  if (!slot) slot = Tools::Sprite(Tool(k), t, [](const std::string& name) { return Art::Load(name); });
  return *slot;
}

}  // namespace sb
