/*
 * Checks the numbers behind the floor progress: how many fires count, how many still burn, and
 * what fraction of a floor that makes. The tests fill the room's spots and the fire list directly,
 * then compare the game's counts with them.
 */
#include <memory>

#include "fire/fire_imp.h"
#include "ui/ui_fixture.h"

namespace sb {
namespace {

class TopBarTest : public UiTest {
 protected:
  void SetFires(int spots, int alive, int out) {
    // Spots give the expected total and the list gives the living, so a case can hold more fires
    // than spots.
    a.RoomPtr()->FireSpots.assign(size_t(spots), Vec2(5, 5));
    a.FireList().clear();
    for (int i = 0; i < alive + out; ++i) {
      auto f = std::make_unique<FireImp>();
      f->Alive = i < alive;
      a.FireList().push_back(std::move(f));
    }
  }
};

TEST_F(TopBarTest, FloorProgressCountsTheShareOfFiresPutOut) {
  struct Case {
    const char* Name;
    int Floor, Spots, Alive, Out;
    Game::State State;
    // Floor index plus the share put out: floor 2 with 4 of 10 alive gives 2 + 6/10 = 2.6. With 5
    // alive on 2 spots the share would be negative, and the result stays at the floor's own 1.
    float Want;
  } cases[] = {
      {"fresh floor", 0, 10, 10, 0, Game::State::Playing, 0},
      {"six of ten out", 2, 10, 4, 6, Game::State::Playing, 2.6f},
      {"a floor with no fires counts as done", 3, 0, 0, 0, Game::State::Playing, 4},
      {"the floor-clear banner shows the floor done", 1, 10, 0, 10, Game::State::FloorClear, 2},
      {"more fires than spots never runs backwards", 1, 2, 5, 0, Game::State::Playing, 1},
  };
  for (const Case& c : cases) {
    SetFires(c.Spots, c.Alive, c.Out);
    a.FloorIndex() = c.Floor;
    a.FlowState() = c.State;
    const Game::FireCount n = a.CountFires();
    EXPECT_EQ(n.Total, c.Spots) << c.Name;
    EXPECT_EQ(n.Alive, c.Alive) << c.Name;
    EXPECT_FLOAT_EQ(a.FloorProgress(n), c.Want) << c.Name;
  }
  SetFires(0, 0, 0);
  a.FlowState() = Game::State::Playing;
  Repaint();  // and it draws without dividing by zero
}

TEST_F(TopBarTest, DuringTheBossFightOnlyTheBossCounts) {
  SetFires(30, 12, 0);
  // The list keeps ownership; the raw pointer stays valid while the imp is in it.
  FireImp* boss = a.FireList().push_back(std::make_unique<FireImp>());
  a.SetBossFire(boss);
  a.Boss() = true;
  EXPECT_EQ(a.CountFires().Alive, 1);
  EXPECT_EQ(a.CountFires().Total, 1);
  boss->Alive = false;
  EXPECT_EQ(a.CountFires().Alive, 0);
  EXPECT_EQ(a.CountFires().Total, 1);
  // Unset while the imp still exists, so the game keeps no pointer to it once the list is cleared.
  a.SetBossFire(nullptr);
  a.Boss() = false;
}

}  // namespace
}  // namespace sb
