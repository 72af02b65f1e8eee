// The interface's static tables: the unlockable contents and the dock buttons.
// Content numbers are indices into Contents; the dock, the unlock announcements and
// the red dots all refer to contents by them, so the order is fixed.
#include "core/game.h"

namespace sb {

const std::array<Game::Content, 12> Game::Contents = {{
    {"출동 사이렌", 3, {0.95f, 0.45f, 0.35f, 1}},
    {"대형 화재 출동", 6, {0.9f, 0.32f, 0.22f, 1}},
    {"다음 지방 출동", 11, {0.45f, 0.75f, 0.4f, 1}},
    {"자동 강화", 8, {0.3f, 0.62f, 0.95f, 1}},
    {"옷장", 16, {0.85f, 0.5f, 0.75f, 1}},
    {"물방울 요정", 21, {0.45f, 0.7f, 0.98f, 1}},
    {"소방 훈련장", 21, {0.35f, 0.58f, 0.85f, 1}},
    {"출동 일지", 13, {0.78f, 0.52f, 0.3f, 1}},
    {"산불 진압", 26, {0.4f, 0.68f, 0.32f, 1}},
    {"탈것", 23, {0.3f, 0.7f, 0.68f, 1}},
    {"구호 물자 지키기", 28, {0.9f, 0.5f, 0.3f, 1}},
    {"특별 보급품", 18, {0.95f, 0.7f, 0.25f, 1}},
}};

const std::array<Game::DockItem, 13> Game::Dock = {{
    {"toolbox", "장비", -1, false},
    {"siren", "사이렌", 0, true},
    {"auto", "자동", 3, true},
    {"diary", "일지", 7, true},
    {"helmet", "옷장", 4, true},
    {"truck", "출동", 2, false},
    {"supply", "보급", 11, true},
    {"fairy", "요정", 5, false},
    {"tube", "탈것", 9, false},
    {"bigfire", "큰불", 1, false},
    {"target", "훈련", 6, false},
    {"forest", "산불", 8, false},
    {"defend", "지키기", 10, false},
}};

namespace {

std::vector<Game::DockItem> DockWhere(bool top) {
  std::vector<Game::DockItem> v;
  for (const Game::DockItem& d : Game::Dock)
    if (d.Top == top) v.push_back(d);
  return v;
}

}  // namespace

const std::vector<Game::DockItem>& Game::BottomDock() {
  static const std::vector<DockItem> items = DockWhere(false);
  return items;
}

const std::vector<Game::DockItem>& Game::TopDock() {
  static const std::vector<DockItem> items = DockWhere(true);
  return items;
}

}  // namespace sb
