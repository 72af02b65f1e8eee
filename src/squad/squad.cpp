// The squad: members joining, their tools, and the selection.
#include <algorithm>

#include "core/config.h"
#include "core/game.h"
#include "squad/tools.h"
#include "platform/scene.h"

namespace sb {

void Game::AddMember(bool announce) {
  if (int(_squad.size()) >= Config::MaxSquad) return;
  Member m;
  m.DuckNode = Scene::Create("Duck" + std::to_string(_squad.size()));
  if (!_squad.empty()) m.Pos = _squad[0].Pos;
  m.DuckNode->SetPosition({m.Pos.x, m.Pos.y, 0});
  _squad.push_back(m);
}

void Game::Equip(Member& m, const Item& item, bool fx) {
  m.Tool = Tools::IsValid(item.Tool) ? item.Tool : Tool::Cup;
  m.Tier = std::clamp(item.Tier, 0, 18);
}

void Game::SetTool(Member& m, Tool tool) {
  if (Tools::IsValid(tool)) m.Tool = tool;
}

void Game::ApplyLoadedSquad() {}

Member* Game::Sel() {
  if (_squad.empty()) return nullptr;
  _selected = std::clamp(_selected, 0, int(_squad.size()) - 1);
  return &_squad[size_t(_selected)];
}

void Game::TickStuck() {}

}  // namespace sb
