#include <gtest/gtest.h>

#include "core/game_access.h"
#include "fire/room.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/world.h"

namespace sb {
namespace {

class FloorStatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Logs::SetEcho(false);
    a.RoomPtr() = _world.Build(1, 0, 1);
    a.StartSquad() = 3;
    a.FormSquad();
  }
  void TearDown() override {
    _world.DestroyRoom(a.RoomPtr().get());
    a.RoomPtr().reset();
    Scene::Clear();
    Time::Reset();
    Logs::SetEcho(true);
  }
  World _world;
  Game game;
  GameAccess a{game};
};

TEST_F(FloorStatesTest, GatheringWalksEveryDuckToItsPlaceByTheStairs) {
  const Room& r = *a.RoomPtr();
  for (auto& m : a.Squad()) m.Pos = r.Entry;
  for (int i = 0; i < 60 * 20; ++i) game.TickGather(1 / 60.f);
  for (size_t i = 0; i < a.Squad().size(); ++i) {
    Vec2 spot = r.Clamp(r.Stairs + Vec2(-0.7f, -0.35f) * float(i));
    EXPECT_LT(Vec2::Distance(a.Squad()[i].Pos, spot), 0.3f) << "duck " << i;
    EXPECT_FALSE(r.Blocked(a.Squad()[i].Pos, 0.29f));
  }
}

TEST_F(FloorStatesTest, VictoryHoldsWhileTheWinPanelIsOpenThenLeaves) {
  a.BossLv() = 4;
  a.FlowState() = Game::State::ChapterClear;
  a.StateT() = -0.9f;
  for (int i = 0; i < 60 * 10; ++i) a.RunStateMachine(1 / 60.f, 1 / 60.f);
  EXPECT_TRUE(a.VictoryDone());
  EXPECT_EQ(a.BossLv(), 5);  // raised once, not every frame
  EXPECT_EQ(a.FlowState(), Game::State::ChapterClear);
  EXPECT_FLOAT_EQ(a.StateT(), 2.f);  // held at 2 s
  a.BossWinPanel() = false;  // the player closes the panel
  for (int i = 0; i < 60; ++i) a.RunStateMachine(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(a.FlowState(), Game::State::Playing);
  EXPECT_EQ(a.BossLv(), 5);
}

TEST_F(FloorStatesTest, ANewFloorWaitsABreathBeforeTheSquadMoves) {
  Vec2 start = a.Squad()[0].Pos;
  a.StageStartT() = Time::Now();
  for (int i = 0; i < 30; ++i) {  // half a second
    Time::Advance(1 / 60.0);
    game.TickPlaying(1 / 60.f);
  }
  EXPECT_EQ(a.Squad()[0].Pos, start);
}

}  // namespace
}  // namespace sb
