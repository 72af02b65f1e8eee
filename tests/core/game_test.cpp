#include <gtest/gtest.h>

#include <string>

#include "core/game_access.h"
#include "model/room.h"
#include "model/tools.h"
#include "platform/screen.h"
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

// Announcements show one at a time, in the order they came, each for its own time;
// the clock the game waits on runs as they are raised, as it always did.
TEST_F(GameTest, CutInsShowOneAtATimeInOrder) {
  game.CutIn("하나", Color::White(), 0.7f, false, std::nullopt);
  game.CutIn("둘", Color::White(), 1.8f, true, std::nullopt);
  EXPECT_EQ(a.CutText(), "둘");  // the game's clock follows the latest
  EXPECT_EQ(a.CutT(), 0);
  ASSERT_EQ(a.CutsShown().size(), 2u);
  EXPECT_EQ(a.CutsShown().front().Text, "하나");  // the screen shows the first
  EXPECT_EQ(a.CutShowT(), 0);
  float t = 0;
  for (; t < 0.65f; t += 0.05f) game.TickDisplay(0.05f);
  EXPECT_EQ(a.CutsShown().front().Text, "하나");
  game.TickDisplay(0.1f);
  ASSERT_EQ(a.CutsShown().size(), 1u);
  EXPECT_EQ(a.CutsShown().front().Text, "둘");
  for (int i = 0; i < 19; ++i) game.TickDisplay(0.1f);  // its own 1.8 s, and a little more
  EXPECT_TRUE(a.CutsShown().empty());
  EXPECT_LT(a.CutShowT(), 0);
}

// The view of the camera size, where coins fly to the counter, keeps the framing the
// game was tuned with, whatever the screen shows.
TEST_F(GameTest, TheViewCoinsFlyInStaysCentredInARoomNarrowerThanIt) {
  a.RoomPtr() = std::make_unique<Room>();
  a.RoomPtr()->W = 8;  // the view is 10 * 0.5625 * 2 = 11.25 wide
  a.RoomPtr()->H = 15;
  a.StartSquad() = 1;
  a.FormSquad();
  for (float x : {0.f, 3.f, 7.5f}) {
    a.Squad()[0].Pos = {x, 5};
    EXPECT_FLOAT_EQ(game.RuleCamTarget().x, 4.f);
  }
  a.RoomPtr()->W = 20;
  a.Squad()[0].Pos = {0, 0};
  Vec3 t = game.RuleCamTarget();
  EXPECT_FLOAT_EQ(t.x, 5.625f - 0.4f);  // clamped to the left edge of the room
  EXPECT_FLOAT_EQ(t.y, 2.4f);           // and never below the front edge band
  a.Squad()[0].Pos = {20, 40};
  EXPECT_FLOAT_EQ(game.RuleCamTarget().y, 15 - 0.5f);
}

// The camera shows the room, and nothing past its edges, in the band between the top
// bar and the cards, at every screen size, wherever the squad stands; a room smaller
// than the band sits in its middle.
TEST_F(GameTest, TheCameraFramesTheRoomToTheBandAtEverySize) {
  struct Size {
    int W, H;
  } sizes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2340}, {1280, 720}};
  struct RoomCase {
    float W, H;
  } rooms[] = {{13, 15}, {20, 28}, {14, 22}, {8, 9}};
  a.StartSquad() = 1;
  for (const Size& sz : sizes) {
    Screen::Set(sz.W, sz.H);
    for (const RoomCase& rc : rooms) {
      a.RoomPtr() = std::make_unique<Room>();
      a.RoomPtr()->W = rc.W;
      a.RoomPtr()->H = rc.H;
      a.Squad().clear();
      a.FormSquad();
      const Rect room = game.RoomSight();
      const Game::WorldBand band = game.ViewBand();
      const float size = game.FrameSize();
      const float unit = 2 * size / float(sz.H);
      for (const Vec2 at : {Vec2(0, 0), Vec2(rc.W, rc.H), Vec2(rc.W / 2, rc.H / 2), Vec2(0, rc.H)}) {
        a.Squad()[0].Pos = at;
        const Vec3 c = game.CamTarget();
        const float left = c.x - 0.5f * float(sz.W) * unit, right = c.x + 0.5f * float(sz.W) * unit;
        const float top = c.y + (0.5f * float(sz.H) - band.Top) * unit;
        const float bottom = c.y - (band.Bottom - 0.5f * float(sz.H)) * unit;
        const std::string where = std::to_string(sz.W) + "x" + std::to_string(sz.H) + " room " +
                                  std::to_string(int(rc.W)) + "x" + std::to_string(int(rc.H)) + " duck at " +
                                  std::to_string(int(at.x)) + "," + std::to_string(int(at.y));
        EXPECT_LE(size, Config::CamSize + 1e-4f) << where << ": never further out than the camera size";
        const float slack = 1e-3f;
        if (room.w >= right - left - slack) {
          EXPECT_GE(left, room.x - slack) << where;
          EXPECT_LE(right, room.XMax() + slack) << where;
        } else {
          EXPECT_NEAR(c.x, room.x + room.w / 2, slack) << where;
        }
        if (room.h >= top - bottom - slack) {
          EXPECT_GE(bottom, room.y - slack) << where;
          EXPECT_LE(top, room.YMax() + slack) << where;
        } else {
          EXPECT_NEAR((top + bottom) / 2, room.y + room.h / 2, slack) << where;
        }
      }
    }
  }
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
