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

TEST_F(AutoBossTest, ALostFightIsTriedAgainOnlyByASquadThatWouldFinishIt) {
  // The boss lost with 60% done, then the forest with 40% done (no training tickets
  // left, so the forest is the mission a floor start would ask for).
  a.Stage() = 30;
  a.TrainTickets() = 0;
  a.BuffT() = {1000, 1000, 1000};  // the sirens sound all along, and change nothing here
  a.StageStartT() = Time::Now() - 30;  // not a floor start, nor a floor to move away from
  a.BossResult() = 2;
  a.BossDealt() = 0.6;
  a.AutoBoss();
  a.RunCommands();
  a.ForestResult() = 2;
  a.ForestDone() = 0.4f;
  a.AutoBoss();
  a.RunCommands();
  ASSERT_EQ(a.BossResult(), 0);
  ASSERT_EQ(a.ForestResult(), 0);
  const auto floorStart = [&] {
    a.ClearCommands();
    a.StageStartT() = Time::Now();
    a.LastBossTry() = a.LastForestTry() = -999;
    a.DefendTickets() = 0;
    a.AutoBoss();
  };
  // The same squad: the forest and the boss wait.
  floorStart();
  EXPECT_FALSE(a.ForestRequested());
  EXPECT_FALSE(a.BossRequested());
  // A tier more for one duck is not enough for the boss's missing 40%; for all three it is
  // (x2.1 each: 0.6 x 2.1 > 1), but not for the forest's 60%.
  a.Squad()[0].Tier += 1;
  floorStart();
  EXPECT_FALSE(a.BossRequested());
  for (size_t i = 1; i < a.Squad().size(); ++i) a.Squad()[i].Tier += 1;
  floorStart();
  EXPECT_FALSE(a.ForestRequested());
  EXPECT_TRUE(a.BossRequested());
  // Another level of either is a fight not lost yet.
  ++a.ForestLv();
  floorStart();
  EXPECT_TRUE(a.ForestRequested());
}

TEST_F(AutoBossTest, TheSirensSoundForAFight) {
  // Two of them would fall silent during a fight; the third has time enough.
  a.Stage() = 6;
  a.BuffT() = {0, 60, 100};
  a.StageStartT() = Time::Now();
  a.AutoBoss();
  ASSERT_TRUE(a.BossRequested());
  EXPECT_TRUE(a.Queued(CommandKind::Buff, 0));
  EXPECT_TRUE(a.Queued(CommandKind::Buff, 1));
  EXPECT_FALSE(a.Queued(CommandKind::Buff, 2));
  a.RunCommands();
  EXPECT_FLOAT_EQ(a.BuffT()[1], 360);
  EXPECT_TRUE(a.Boss());
  // While the fight runs they are left be.
  a.BuffT() = {};
  a.ClearCommands();
  a.AutoBoss();
  EXPECT_FALSE(a.Queued(CommandKind::Buff));
}

TEST_F(AutoBossTest, TheSirensKeepSoundingWhileTheSquadClimbs) {
  a.Stage() = 6;
  a.StageStartT() = Time::Now() - 10;  // mid-floor: no fight to start
  a.BuffT() = {0, Game::AutoSirenLeft - 1, Game::AutoSirenLeft + 1};
  a.AutoBoss();
  EXPECT_FALSE(a.Queued(CommandKind::StartMission));
  EXPECT_TRUE(a.Queued(CommandKind::Buff, 0));
  EXPECT_TRUE(a.Queued(CommandKind::Buff, 1));
  EXPECT_FALSE(a.Queued(CommandKind::Buff, 2));
}

// A lost fight is weighed against the squad's own output: neither the sirens, nor the
// water their spray turns into past the cap, nor a replay's haste may change it.
TEST_F(AutoBossTest, TheSquadsOutputLeavesTheSirensAndReplaysOut) {
  struct Case {
    const char* Name;
    std::array<float, 3> Buffs;
    bool Replay;
  } cases[] = {
      {"water siren", {100, 0, 0}, false},
      {"spray siren", {0, 100, 0}, false},
      {"all three", {100, 100, 100}, false},
      {"a replay", {0, 0, 0}, true},
  };
  double low = 0;
  for (int sprayLv : {0, 200}) {  // below the spray cap, and far past it
    a.CardLv() = {20, sprayLv, 0};
    a.BuffT() = {};
    a.BestStage() = a.Stage();
    const double plain = game.SquadOutput();
    ASSERT_GT(plain, low) << sprayLv;
    low = plain;
    for (const Case& c : cases) {
      a.BuffT() = c.Buffs;
      a.BestStage() = a.Stage() + (c.Replay ? 5 : 0);
      EXPECT_NEAR(game.SquadOutput() / plain, 1, 1e-5) << c.Name << " at spray level " << sprayLv;
    }
  }
}

TEST_F(AutoBossTest, RewardsAreTakenThreefold) {
  a.BossWinPanel() = true;
  const double gems = a.Gems();
  a.AutoBoss();
  a.RunCommands();
  EXPECT_FALSE(a.BossWinPanel());
  EXPECT_DOUBLE_EQ(a.Gems() - gems, 3.0 * Config::BossGems);
}


// Rides only run and carry coins: gems go to a ride draw only while a duck has none.
TEST_F(AutoBossTest, RidesAreDrawnOnlyUntilEveryDuckRides) {
  a.Stage() = 30;
  a.StageStartT() = Time::Now() - 10;  // mid-floor: no mission to ask for
  a.Snacks() = 0;                      // no fairy draw
  for (bool empty : {true, false}) {
    SCOPED_TRACE(empty);
    for (auto& slot : a.TubeOn()) slot = Gear{1, 1, 0, 0};
    if (empty) a.TubeOn()[2].reset();
    a.Gems() = 1000;
    a.ClearCommands();
    a.AutoBoss();
    EXPECT_EQ(a.Queued(CommandKind::GearDraw, 1), empty);
  }
}

}  // namespace
}  // namespace sb
