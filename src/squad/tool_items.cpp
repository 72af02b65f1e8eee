// Items as the squad and the bag see them: their pictures and random new ones.
#include "core/game.h"
#include "presentation/art.h"
#include "squad/tools.h"

namespace sb {

Tool Game::RandomTool(int tier) { return Tools::RandomTool(tier); }

SpritePtr Game::ToolSprite(const Item& item) const {
  return Tools::Sprite(item.Tool, item.Tier, [](const std::string& name) { return Art::Load(name); });
}

}  // namespace sb
