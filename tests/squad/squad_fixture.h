// A bare game for the squad tests: no services, no floor built; fires are plain
// records placed by hand, and a room only when a test asks for one.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/game_access.h"
#include "model/nav.h"
#include "model/room.h"
#include "model/tools.h"
#include "test_context.h"

namespace sb {

class SquadTest : public TestContext {
 protected:
  FireImp* AddFire(Vec2 pos, double hp = 1e9, bool big = false, double coinMult = 1) {
    auto f = std::make_unique<FireImp>();
    f->Pos = pos;
    f->Hp = f->MaxHp = hp;
    f->Big = big;
    f->CoinMult = coinMult;
    f->Floor = a.FloorIndex();
    a.FireList().push_back(std::move(f));
    return a.FireList().back().get();
  }
  Member& AddMember(Vec2 pos, Tool tool = Tool::Cup) {
    game.AddMember(false);
    Member& m = a.Squad().back();
    game.SetTool(m, tool);
    m.Pos = m.LastPos = pos;
    return m;
  }
  // An empty room with its navigation grid, plus the given furniture.
  Room& MakeRoom(std::initializer_list<Rect> blocks = {}) {
    auto r = std::make_unique<Room>();
    r->Entry = {6, 1};
    r->Blocks.assign(blocks.begin(), blocks.end());
    r->Nav = std::make_unique<Nav>(*r);
    a.RoomPtr() = std::move(r);
    return *a.RoomPtr();
  }
  // The first catalogue tool with this aim.
  static Tool ToolWithAim(Aim aim) {
    for (const auto& t : Tools::All())
      if (t.Aim == aim) return t.Kind;
    return Tool::Cup;
  }

  Game game;
  GameAccess a{game};
};

}  // namespace sb
