#include <gtest/gtest.h>

#include "core/game_access.h"
#include "model/room.h"
#include "model/tools.h"
#include "test_context.h"

namespace sb {
namespace {

class GameTest : public TestContext {
 protected:
  Game game;
  GameAccess a{game};
};

// After a move to a new district the stage is 1 again, but the members who joined on
// the way to the best stage still start with the squad.
TEST_F(GameTest, SquadSizeFollowsTheOverrideOrTheHigherOfStageAndBestStage) {
  struct Case {
    int startSquad, stage, best;
    size_t members;
  } cases[] = {{5, 1, 1, 3}, {-2, 1, 1, 1}, {0, 1, 1, 1}, {0, 3, 1, 1}, {0, 4, 1, 2}, {0, 5, 1, 2},
               {0, 6, 1, 3}, {0, 40, 1, 3}, {0, 1, 4, 2}, {0, 1, 6, 3}, {0, 1, 40, 3}, {0, 7, 3, 3}};
  for (const auto& c : cases) {
    Game g;
    GameAccess ga{g};
    ga.StartSquad() = c.startSquad;
    ga.Stage() = c.stage;
    ga.BestStage() = c.best;
    ga.FormSquad();
    EXPECT_EQ(ga.Squad().size(), c.members)
        << "startSquad " << c.startSquad << " stage " << c.stage << " best " << c.best;
    EXPECT_EQ(ga.Squad()[0].Tool, Tool::Cup);  // the leader always starts with the cup
    EXPECT_EQ(ga.Squad()[0].Tier, 0);
  }
}

TEST_F(GameTest, ToolListLongerThanTheSquadGoesToTheMembersThatExist) {
  a.StartSquad() = 2;
  a.MixTools() = "4, x,9,3,7";  // the unparsable entry is skipped, the rest has no duck
  a.FormSquad();
  ASSERT_EQ(a.Squad().size(), 2u);
  EXPECT_EQ(a.Squad()[0].Tool, Tool::Hose);
  EXPECT_EQ(a.Squad()[1].Tool, Tool::Drone);
}

TEST_F(GameTest, ToolListEntriesAreClampedToTheCatalogue) {
  a.StartSquad() = 3;
  a.MixTools() = "-5,42,2";
  a.ForceTier() = 7;
  a.FormSquad();
  EXPECT_EQ(a.Squad()[0].Tool, Tool::Cup);
  EXPECT_EQ(a.Squad()[1].Tool, Tool::Drone);
  EXPECT_EQ(a.Squad()[2].Tool, Tool::WaterGun);
  for (const auto& m : a.Squad()) {
    EXPECT_EQ(m.Tier, 7);
    EXPECT_EQ(m.Duck.Tier(), 7);  // the duck wears the forced tier's look
    EXPECT_NE(m.Item.Tier, 7);    // while the item keeps its own
  }
}

TEST_F(GameTest, HitStopEndingMidFrameRestoresTheRunsTimeScale) {
  a.BaseTimeScale() = 2;
  Time::SetScale(0);  // a kill froze the game
  a.Hitstop() = 0.05f;
  Time::Advance(1 / 60.0);
  game.Step();
  EXPECT_EQ(Time::Scale(), 0.f);
  Time::Advance(0.04);
  game.Step();
  EXPECT_EQ(Time::Scale(), 2.f);
}

TEST_F(GameTest, SlowFramesShortenTheLoadingScreenByAtMostAFrame) {
  a.LoadT() = Game::LoadTime;
  Time::Advance(0.5);
  game.Step();
  EXPECT_NEAR(a.LoadT(), Game::LoadTime - 0.05f, 1e-6);
  game.ShowLoading();
  EXPECT_EQ(a.LoadT(), Game::LoadTime);
  bool known = false;
  for (auto line : Game::LoadLines) known |= game.LoadLine() == line;
  EXPECT_TRUE(known);
}

TEST_F(GameTest, CountersCountUpButShowSpendingAtOnce) {
  a.Gems() = 100;
  a.GemsShown() = 0;
  game.TickDisplay(1 / 60.f);
  double first = a.GemsShown();
  EXPECT_GE(first, 1);
  EXPECT_LT(first, 100);
  for (int i = 0; i < 600; ++i) game.TickDisplay(1 / 60.f);
  EXPECT_EQ(a.GemsShown(), 100);
  a.Gems() = 40;  // spent
  game.TickDisplay(1 / 60.f);
  EXPECT_EQ(a.GemsShown(), 40);

  a.Coins() = 1;
  a.CoinsShown() = 0;
  game.TickDisplay(1 / 60.f);
  EXPECT_EQ(a.CoinsShown(), 0.5);  // at least half a coin per frame
  a.CutT() = 0;
  game.TickDisplay(1.f);  // longer than the cut-in lasts
  EXPECT_EQ(a.CutT(), -1);
}

TEST_F(GameTest, CameraStaysCentredInARoomNarrowerThanTheView) {
  a.RoomPtr() = std::make_unique<Room>();
  a.RoomPtr()->W = 8;  // the view is 10 * 0.5625 * 2 = 11.25 wide
  a.RoomPtr()->H = 15;
  a.StartSquad() = 1;
  a.FormSquad();
  for (float x : {0.f, 3.f, 7.5f}) {
    a.Squad()[0].Pos = {x, 5};
    EXPECT_FLOAT_EQ(game.CamTarget().x, 4.f);
  }
  a.RoomPtr()->W = 20;
  a.Squad()[0].Pos = {0, 0};
  Vec3 t = game.CamTarget();
  EXPECT_FLOAT_EQ(t.x, 5.625f - 0.4f);  // clamped to the left edge of the room
  EXPECT_FLOAT_EQ(t.y, 2.4f);           // and never below the front edge band
  a.Squad()[0].Pos = {20, 40};
  EXPECT_FLOAT_EQ(game.CamTarget().y, 15 - 0.5f);
}

TEST_F(GameTest, FloorClearLastsGameTimeNotFrames) {
  a.FlowState() = Game::State::FloorClear;
  a.StateT() = 0;
  for (int i = 0; i < 96; ++i) a.RunStateMachine(1 / 60.f, 1 / 60.f);  // 1.6 s exactly
  EXPECT_EQ(a.FlowState(), Game::State::FloorClear);
  a.RunStateMachine(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(a.FlowState(), Game::State::Climbing);
}

}  // namespace
}  // namespace sb
