// The command path on a game: commands wait in the order raised and are carried out
// together at one point, a drag counts once a frame, a held button once a pass, the
// queue never grows, and a replay takes no command but its file's.
#include <gtest/gtest.h>

#include "automation/run_record.h"
#include "core/game_access.h"
#include "platform/log.h"
#include "platform/time.h"

namespace sb {
namespace {

class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Logs::SetEcho(false);
  }
  void TearDown() override {
    Time::Reset();
    Logs::SetEcho(true);
  }
  Game game;
  GameAccess a{game};
};

TEST_F(CommandsTest, CommandsAreCarriedOutTogetherInTheOrderRaised) {
  a.Seeds() = 0;
  a.Perm() = {};
  // Seeds first, then two purchases: each purchase finds the seeds the one before left.
  EXPECT_TRUE(game.Raise({CommandKind::CheatSeeds}));
  EXPECT_TRUE(game.Raise({CommandKind::PermBuy, 1}));
  EXPECT_TRUE(game.Raise({CommandKind::PermBuy, 1}));
  EXPECT_EQ(a.Queue().Size(), 3);
  EXPECT_EQ(a.Seeds(), 0) << "nothing happens before the carrying-out point";
  a.RunCommands();
  EXPECT_TRUE(a.Queue().Empty());
  EXPECT_EQ(a.Perm(), (std::array<int, 3>{0, 2, 0}));
  EXPECT_DOUBLE_EQ(a.Seeds(), 50 - Game::PermCost(0) - Game::PermCost(1));
}

TEST_F(CommandsTest, ADragCountsOnceAFrameAndAHeldButtonOnceAPass) {
  game.RaiseLatest({CommandKind::Steer, 100, 0});
  game.RaiseLatest({CommandKind::Steer, 200, 0});
  game.RaiseOnce({CommandKind::HoldCard, 1});
  game.RaiseOnce({CommandKind::HoldCard, 1});
  game.RaiseOnce({CommandKind::HoldCard, 2});
  game.RaiseLatest({CommandKind::Steer, 300, -5});  // another kind lies between: a new one
  ASSERT_EQ(a.Queue().Size(), 4);
  EXPECT_EQ(a.Queue()[0], (Command{CommandKind::Steer, 200, 0}));
  EXPECT_EQ(a.Queue()[1], (Command{CommandKind::HoldCard, 1}));
  EXPECT_EQ(a.Queue()[2], (Command{CommandKind::HoldCard, 2}));
  a.RunCommands();
  EXPECT_EQ(a.Held(), (std::array<bool, 3>{false, true, true}));
  EXPECT_EQ(a.SteerVec(), Vec2(FromMillionths(300), FromMillionths(-5)));
}

TEST_F(CommandsTest, AFullQueueDropsTheNewestAndSaysSoOnce) {
  int warnings = 0;
  Logs::Subscribe(this, [&](const std::string& msg, const std::string&, LogType type) {
    if (type == LogType::Warning && msg.find("queue is full") != std::string::npos) ++warnings;
  });
  for (int i = 0; i < CommandQueue::Capacity; ++i) ASSERT_TRUE(game.Raise({CommandKind::Touch}));
  EXPECT_FALSE(game.Raise({CommandKind::Jump}));
  EXPECT_FALSE(game.Raise({CommandKind::Jump}));
  EXPECT_EQ(a.Queue().Size(), CommandQueue::Capacity);
  EXPECT_FALSE(a.Queued(CommandKind::Jump));
  EXPECT_EQ(warnings, 1);
  Logs::Unsubscribe(this);
  a.RunCommands();
  EXPECT_TRUE(a.Queue().Empty());
}

// A command meets the game as it is when carried out: one the panel raised over a bag
// that changed since (another command of the frame) is left alone.
TEST_F(CommandsTest, ABagCommandForToolsThatMovedIsLeftAlone) {
  a.StartSquad() = 1;
  a.FormSquad();
  a.BagItems() = {{Tool::Hose, 2, 0}, {Tool::Foam, 2, 0}, {Tool::Balloon, 2, 0}};
  const Command merge{CommandKind::BagMerge, 1, 2, int(Tool::Foam) * 32 + 2, int(Tool::Balloon) * 32 + 2};
  game.Raise({CommandKind::BagMerge, 0, 1, int(Tool::Hose) * 32 + 2, int(Tool::Foam) * 32 + 2});
  game.Raise(merge);  // raised over the same bag, before the first was carried out
  a.RunCommands();
  ASSERT_EQ(game.Bag().size(), 2u);  // one merge: the second pair is no longer there
  EXPECT_EQ(game.Bag()[0].Tool, Tool::Balloon);
  EXPECT_EQ(game.Bag()[1].Tier, 3);
}

}  // namespace
}  // namespace sb
