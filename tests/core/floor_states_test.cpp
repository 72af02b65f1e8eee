#include <gtest/gtest.h>

#include "core/game_access.h"
#include "model/room.h"
#include "presentation/world.h"
#include "test_context.h"

namespace sb {
namespace {

class FloorStatesTest : public TestContext {
 protected:
  void SetUp() override {
    a.RoomPtr() = _world.Build(1, 0, 1);
    a.StartSquad() = 3;
    a.FormSquad();
  }
  void TearDown() override {
    _world.DestroyRoom(a.RoomPtr().get());
    a.RoomPtr().reset();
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

namespace sb {
namespace {

// The floor formulas read the tunable values.
class FloorCycle : public TestContext {};

TEST_F(FloorCycle, TheFireSeedWrapsInsteadOfOverflowing) {
  // Reachable stages keep their floors; past the largest int the seed wraps around.
  struct Case {
    int Stage;
    int Want;
  } cases[] = {
      {1, 138},
      {20, 2627},
      {16393019, -2147481800},  // the first stage past the largest int
      {2147483647, 2147483524},
      {-3, -386},
  };
  for (const Case& c : cases) EXPECT_EQ(Game::FireSeed(c.Stage), c.Want) << c.Stage;
}

TEST_F(FloorCycle, FireHitPointsGrowPerStageAndPerJoinedDuck) {
  struct Case {
    int stage;
    double hp;
  } cases[] = {{1, 30}, {3, 39}, {4, 71.1}, {6, 147.9}, {10, 249.8}, {20, 925.9}};
  for (const auto& c : cases) EXPECT_NEAR(Game::FireHpAt(c.stage), c.hp, 0.06) << "stage " << c.stage;
}

TEST_F(FloorStatesTest, FloorClearPaysGemsOnlyOutsideReplays) {
  struct Case {
    int stage, best;
    double gems;
  } cases[] = {{1, 1, 50}, {2, 2, 50}, {3, 3, 10}, {2, 9, 0} /* a replay */, {12, 12, 10}};
  for (const auto& c : cases) {
    a.Stage() = c.stage;
    a.BestStage() = c.best;
    a.Gems() = 0;
    a.FlowState() = Game::State::Playing;
    game.StartFloorClear();
    EXPECT_EQ(a.Gems(), c.gems) << "stage " << c.stage << " best " << c.best;
    EXPECT_EQ(a.Stage(), c.stage + 1);
    EXPECT_EQ(a.FlowState(), Game::State::FloorClear);
  }
}

TEST_F(FloorStatesTest, ClearingStageThreeQueuesAJoinAndTheNextFloorIsTougher) {
  a.Stage() = 3;
  a.PendingJoins() = 0;
  game.StartFloorClear();
  EXPECT_EQ(a.PendingJoins(), 1);
  EXPECT_NEAR(Game::FireHpAt(a.Stage()) / Game::FireHpAt(3), 1.14 * 1.6, 1e-9);
}

TEST_F(FloorStatesTest, ClimbingFromTheFifthFloorOpensTheNextBuildingBehindTheLoadingScreen) {
  a.Stage() = 6;
  a.ChapterNo() = 1;
  a.FloorIndex() = 4;
  a.FlowState() = Game::State::Climbing;
  a.StateT() = 0;
  a.LoadT() = 0;
  for (int i = 0; i < 20; ++i) a.RunStateMachine(1 / 60.f, 1 / 60.f);  // past 0.3 s
  EXPECT_EQ(a.ChapterNo(), 2);
  EXPECT_EQ(a.FloorIndex(), 0);
  EXPECT_GT(a.LoadT(), 0);
}

}  // namespace
}  // namespace sb

namespace sb {
namespace {

TEST_F(FloorStatesTest, AFloorWithFewerFireSpotsThanWantedStillEndsWithItsLastFire) {
  a.RoomPtr()->FireSpots.resize(3);  // the placement found only three places
  a.Stage() = 1;
  a.PlaceFires(0);
  ASSERT_EQ(game.Fires().size(), 3u);
  EXPECT_TRUE(game.Fires().back()->Big);  // the last spot still holds the big fire
  a.FlowState() = Game::State::Playing;
  for (const auto& f : game.Fires()) {
    EXPECT_EQ(a.FlowState(), Game::State::Playing);
    game.Extinguish(f.get());
  }
  EXPECT_EQ(a.FlowState(), Game::State::FloorClear);
  EXPECT_EQ(a.Stage(), 2);
}

}  // namespace
}  // namespace sb

namespace sb {

// The duck rig's idle clock, the one window on whether it was animated.
struct DuckAccess {
  static float IdleT(const Duck& d) { return d._idleT; }
};

namespace {

TEST_F(FloorStatesTest, DucksAnimateStandingThroughTheClimb) {
  a.FlowState() = Game::State::Climbing;
  a.StateT() = 0;
  // The squad's idle clocks run while the screen fades and the next floor is built.
  std::vector<float> before;
  for (const Member& m : a.Squad()) before.push_back(DuckAccess::IdleT(m.Duck));
  for (int i = 0; i < 30; ++i) a.RunStateMachine(1 / 60.f, 1 / 60.f);
  for (size_t i = 0; i < a.Squad().size(); ++i)
    EXPECT_NEAR(DuckAccess::IdleT(a.Squad()[i].Duck), before[i] + 0.5f, 1e-3f) << "duck " << i;
}

TEST_F(FloorStatesTest, AJoiningDuckIsAnnouncedAfterTheClearBanner) {
  a.Squad().pop_back();  // two ducks; a third joins after this floor
  a.Stage() = 3;
  a.StartFloorClear();
  const std::string clear = a.BigBanner();
  ASSERT_FALSE(clear.empty());
  a.TickBag(1 / 60.f);  // the next frame brings the new duck in
  ASSERT_EQ(a.Squad().size(), 3u);
  // The clear banner keeps its place for its whole time, through the climb.
  for (int i = 0; i < 60 * 3 && a.FlowState() != Game::State::Playing; ++i) {
    game.TickDisplay(1 / 60.f);
    EXPECT_EQ(a.BigBanner(), clear);
    Time::Advance(1 / 60.0);
    a.RunStateMachine(1 / 60.f, 1 / 60.f);
  }
  ASSERT_EQ(a.FlowState(), Game::State::Playing);
  // Then, on the new floor, the joining text gets its own turn, after any cut-in in view.
  for (int i = 0; i < 60 * 3 && a.BigBanner() == clear; ++i) game.TickDisplay(1 / 60.f);
  EXPECT_LT(a.CutShowT(), 0) << "no cut-in shows with the banner";
  EXPECT_NE(a.BigBanner(), clear);
  EXPECT_NE(a.BigBanner().find("(3/3)"), std::string::npos) << a.BigBanner();
}

}  // namespace
}  // namespace sb
