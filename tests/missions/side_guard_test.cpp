/*
 * Checks the rules the missions share: one start at a time, no start while something else is busy,
 * a clean end on a chapter jump, and progress that is saved at once. Starts are tried both through
 * the command queue, where the order of requests decides, and by calling them directly. Busy
 * states are mostly plain flags set by hand and reset after each try. The last test loads a second
 * game from the same store to see what was really saved.
 */
#include <functional>

#include "missions/side_fixture.h"

namespace sb {
namespace {

using SideGuardTest = MissionTest;

TEST_F(SideGuardTest, RequestsOfOneFrameStartOneMission) {
  struct Case {
    const char* Name;
    int TrainTickets;
    bool Train, Forest;
  } cases[] = {{"training first", 2, true, false}, {"no ticket: the forest", 0, false, true}};
  for (const Case& c : cases) {
    a.TrainTickets() = c.TrainTickets;
    // All four are raised in one frame. The boss comes first in the queue and then keeps the
    // others out, whatever tickets there are.
    for (MissionKind k : {MissionKind::Boss, MissionKind::Training, MissionKind::Forest, MissionKind::Defend})
      a.Request(k);
    a.RunCommands();
    EXPECT_EQ(a.Boss(), true) << c.Name << ": the start raised first comes first";
    a.BossFail(true);
    // The next requests would be refused behind the loading screen.
    a.LoadT() = 0;
    // With 2 tickets the training starts and blocks the rest. With 0 it is refused without using
    // up the turn, so the forest behind it starts.
    for (MissionKind k : {MissionKind::Training, MissionKind::Forest, MissionKind::Defend}) a.Request(k);
    a.RunCommands();
    EXPECT_EQ(a.Train(), c.Train) << c.Name;
    EXPECT_EQ(a.Forest(), c.Forest) << c.Name;
    EXPECT_FALSE(a.Defend()) << c.Name;
    EXPECT_TRUE(a.Queue().Empty()) << c.Name;
    // The mission that ran is ended so that the next case finds the guard free.
    if (a.Train()) a.EndTraining();
    if (a.Forest()) a.EndForest(false);
    a.LoadT() = 0;
  }
}

TEST_F(SideGuardTest, EveryStartIsRefusedWhileAnotherModeIsBusy) {
  struct Case {
    const char* Name;
    std::function<void()> Busy;
  } cases[] = {
      {"defence running", [&] { a.Defend() = true; }},
      {"boss running", [&] { a.Boss() = true; }},
      {"boss reward waiting", [&] { a.BossWinPanel() = true; }},
      {"prestige under way", [&] { a.PrestT() = 0.2f; }},
      {"loading screen", [&] { a.LoadT() = 0.5f; }},
      {"floor being cleared", [&] { a.FlowState() = Game::State::FloorClear; }},
  };
  // Each entry tries one start and tells whether its mission is running afterwards.
  const std::function<bool()> starts[] = {[&] {
                                            a.StartTraining();
                                            return a.Train();
                                          },
                                          [&] {
                                            a.StartForest();
                                            return a.Forest();
                                          },
                                          [&] {
                                            a.StartDefend();
                                            // The flag alone proves nothing, since one of the busy
                                            // cases sets it itself. A real start also spends one
                                            // of the day's 3 tickets.
                                            return a.Defend() && a.DefendTickets() < 3;
                                          }};
  for (const Case& c : cases) {
    for (const auto& start : starts) {
      // Set anew for every start, because the reset below clears it after each try.
      c.Busy();
      EXPECT_FALSE(start()) << c.Name;
      // A refused start must not have torn down the floor or built an arena.
      EXPECT_EQ(a.FloorIndex(), 3) << c.Name;
      a.Boss() = a.Defend() = a.BossWinPanel() = false;
      a.PrestT() = -1;
      a.LoadT() = 0;
      a.FlowState() = Game::State::Playing;
    }
  }
}

TEST_F(SideGuardTest, TheJumpEndsASideMissionWhereItStands) {
  a.StartForest();
  ASSERT_FALSE(a.Wilds().empty());
  Node* animal = a.Wilds().front().Sr;
  a.JumpToNextChapter();
  EXPECT_FALSE(a.Forest());
  EXPECT_TRUE(a.Wilds().empty());
  EXPECT_TRUE(animal->Destroyed());
  // 0 is neither the win, 1, nor the loss, 2: the jump drops the mission without a result.
  EXPECT_EQ(a.ForestResult(), 0);
  EXPECT_EQ(a.FloorIndex(), 0);
}

TEST_F(SideGuardTest, SpentTriesAndWonLevelsOutliveARestart) {
  a.TrainTickets() = 2;
  a.StartTraining();  // the spent ticket is saved at once
  ASSERT_TRUE(a.Train());
  {
    // A second game reads the store while the first is still in its mission, and is gone again
    // before play goes on.
    Game next;
    GameAccess b{next};
    ASSERT_TRUE(next.TryLoad());
    EXPECT_EQ(b.TrainTickets(), 1);
  }
  a.EndTraining();
  a.LoadT() = 0;
  a.Gems() = 0;
  a.StartDefend();
  ASSERT_TRUE(a.Defend());
  a.DefendEnd(true);  // the reward waits on the panel, but the record already holds it
  Game next;
  GameAccess b{next};
  ASSERT_TRUE(next.TryLoad());
  EXPECT_EQ(b.DefendLv(), 2);
  EXPECT_EQ(b.DefendTickets(), 2);
  // In the running game the reward is still pending, but a loaded game has it among its gems, so
  // quitting at the panel loses nothing.
  EXPECT_DOUBLE_EQ(b.Gems(), Game::DefendGems(1, true));
}

}  // namespace
}  // namespace sb
