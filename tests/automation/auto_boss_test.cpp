// The automatic play's side content: what it claims, and which mission it asks for at
// the start of a floor.
#include "missions/side_fixture.h"

namespace sb {
namespace {

using AutoBossTest = MissionTest;

TEST_F(AutoBossTest, AutomaticPlayClaimsThenGoesUpTheRoofAtAFloorStart) {
  a.Stage() = 6;
  a.StageStartT() = Time::Now();
  a.AutoBoss();
  EXPECT_TRUE(a.BossRequested());

  a.ClearCommands();
  a.LastBossTry() = Time::Now() - 30;  // too soon after the last fight
  a.AutoBoss();
  EXPECT_FALSE(a.BossRequested());

  a.LastBossTry() = -999;
  a.BossWinPanel() = true;
  a.TrainResultKills() = 7;
  a.ForestResult() = 1;
  a.NoBoss() = true;  // the boss and training rewards are still claimed, but nothing starts
  // One claim a frame, each carried out at the next frame's Step before the next is decided.
  for (int frame = 0; frame < 3; ++frame) {
    a.AutoBoss();
    EXPECT_FALSE(a.Queued(CommandKind::StartMission)) << frame;
    a.RunCommands();
  }
  EXPECT_FALSE(a.BossWinPanel());
  EXPECT_EQ(a.TrainResultKills(), -1);
  EXPECT_EQ(a.ForestResult(), 1);
  a.NoBoss() = false;
  a.AutoBoss();
  a.RunCommands();
  EXPECT_EQ(a.ForestResult(), 0);
}

TEST_F(AutoBossTest, AutomaticPlayAsksForOneSideMissionAtAFloorStart) {
  struct Case {
    const char* Name;
    int Stage, TrainTickets;
    double LastForest;
    bool Train, Forest, Defend, Boss;
  } cases[] = {
      {"training first", 30, 2, -999, true, false, false, false},
      {"then the forest", 30, 0, -999, false, true, false, false},
      {"then the defence", 30, 0, 0, false, false, true, false},
      {"too early for all: the boss", 20, 2, -999, false, false, false, true},
  };
  for (const Case& c : cases) {
    a.Stage() = c.Stage;
    a.TrainTickets() = c.TrainTickets;
    a.LastForestTry() = c.LastForest;
    a.StageStartT() = Time::Now();
    a.LastBossTry() = -999;
    a.ClearCommands();
    a.AutoBoss();
    EXPECT_EQ(a.TrainRequested(), c.Train) << c.Name;
    EXPECT_EQ(a.ForestRequested(), c.Forest) << c.Name;
    EXPECT_EQ(a.DefendRequested(), c.Defend) << c.Name;
    EXPECT_EQ(a.BossRequested(), c.Boss) << c.Name;
  }
}

}  // namespace
}  // namespace sb
