// Daily content: the missions and their pending rewards, the day stamps and their
// reset, the supply crate, the unlock announcements and the automatic play's claims.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "model/tiers.h"
#include "model/tools.h"
#include "platform/os.h"
#include "ui/ui_fixture.h"

namespace sb {
namespace {

class DailyTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    a.Fresh() = true;  // nothing here writes into a profile
    today = Os::LocalDayStamp();
    a.MisDay() = a.SupplyDay() = a.TrainDay() = a.ForestDay() = a.DefendDay() = today;
  }
  void FinishAll() {
    for (int i = 0; i < 5; ++i) a.NoteMission(i, Game::Missions[size_t(i)].Goal);
  }
  int64_t today = 0;
};

TEST_F(DailyTest, ProgressStopsAtTheGoalAndBadCountsChangeNothing) {
  for (int k = 0; k < 1200; ++k) a.NoteMission(0, 1);
  EXPECT_EQ(game.MissionProgress(0), 1000);
  EXPECT_TRUE(game.MissionReady(0));
  a.NoteMission(1, -5);  // a count below zero never takes progress away
  a.NoteMission(7, 1);   // nor does an unknown mission touch another
  a.NoteMission(-1, 1);
  EXPECT_EQ(a.Mis(), (std::array<int, 5>{1000, 0, 0, 0, 0}));
}

TEST_F(DailyTest, FiveMissionsAndTheBonusPayTheirSumsAtEachClaim) {
  a.Gems() = 0;
  a.Snacks() = 0;
  EXPECT_FALSE(game.AnyMissionReady());
  game.ClaimMission(0);  // not finished: nothing
  EXPECT_EQ(a.PendGems(), 0);
  EXPECT_FALSE(a.MisRewardOpen());

  FinishAll();
  for (int i = 0; i < 5; ++i) game.ClaimMission(i);
  EXPECT_EQ(a.PendGems(), 120);  // 30 + 30 + 20 + 20 + 20
  EXPECT_TRUE(a.MisRewardOpen());
  EXPECT_EQ(a.MisRewardTitle(), "일지 보상");
  EXPECT_EQ(game.RewardLine(3), "[gem] 360  ");
  game.ClaimMission(2);  // claimed already: nothing more
  EXPECT_EQ(a.PendGems(), 120);
  a.ClaimPending(1);
  EXPECT_EQ(a.Gems(), 120);
  EXPECT_EQ(a.PendGems(), 0);

  EXPECT_TRUE(game.AllMissionsDone());
  EXPECT_TRUE(game.AnyMissionReady());  // the bonus waits
  game.ClaimMission(5);
  EXPECT_EQ(a.MisRewardTitle(), "오늘 출동 완료!");
  EXPECT_EQ(game.RewardLine(1), "[gem] 50  [acorn] 20");
  a.ClaimPending(3);
  EXPECT_EQ(a.Gems(), 120 + 150);
  EXPECT_EQ(a.Snacks(), 60);
  game.ClaimMission(5);
  a.ClaimPending(1);  // nothing pending: nothing paid, nothing logged
  EXPECT_EQ(a.Gems(), 270);
  EXPECT_FALSE(game.AnyMissionReady());
  EXPECT_EQ(a.LogLines("mission"), 6);
  EXPECT_EQ(a.LogLines("claim"), 2);
}

TEST_F(DailyTest, ABonusBeforeAllFiveAreClaimedIsRefused) {
  FinishAll();
  for (int i = 0; i < 4; ++i) game.ClaimMission(i);
  a.PendGems() = 0;
  game.ClaimMission(5);
  EXPECT_EQ(a.PendGems(), 0);
  EXPECT_EQ(a.MisClaimed() & Game::MissionBonusBit, 0);
}

TEST_F(DailyTest, ANewDayResetsEverythingDailyAndAStampFromTheFutureIsToday) {
  struct Case {
    const char* Name;
    int64_t Stamp;
    bool Reset;
  } cases[] = {
      {"yesterday", today - Os::TicksPerDay, true},
      {"a week ago", today - 7 * Os::TicksPerDay, true},
      {"never", 0, true},
      {"today", today, false},
      {"tomorrow (a clock set back)", today + Os::TicksPerDay, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    a.Mis() = {1000, 10, 1, 1, 0};
    a.MisClaimed() = 0b101;
    a.TrainTickets() = a.ForestTickets() = a.DefendTickets() = 0;
    a.MisDay() = a.SupplyDay() = a.TrainDay() = a.ForestDay() = a.DefendDay() = c.Stamp;
    a.ClampDayStamps();  // at start-up
    a.RefreshMissions();
    a.RefreshTickets();
    a.RefreshForestTickets();
    a.RefreshDefendTickets();
    if (c.Reset) {
      EXPECT_EQ(a.Mis(), (std::array<int, 5>{}));
      EXPECT_EQ(a.MisClaimed(), 0);
      EXPECT_TRUE(game.SupplyReady());
      const std::array<int, 3> tickets{a.TrainTickets(), a.ForestTickets(), a.DefendTickets()};
      EXPECT_EQ(tickets, (std::array<int, 3>{2, 3, 3}));
    } else {
      EXPECT_EQ(a.Mis()[0], 1000);
      EXPECT_EQ(a.MisClaimed(), 0b101);
      EXPECT_FALSE(game.SupplyReady());
      EXPECT_EQ(a.TrainTickets() + a.ForestTickets() + a.DefendTickets(), 0);
    }
    // The counters' stamps are today's now: the next real midnight resets once, never
    // earlier; the crate's stamp moves when it is claimed, but never stays ahead.
    for (int64_t s : {a.MisDay(), a.TrainDay(), a.ForestDay(), a.DefendDay()}) EXPECT_EQ(s, today);
    EXPECT_EQ(a.SupplyDay(), std::min(c.Stamp, today));
  }
}

TEST_F(DailyTest, TheCrateGivesATierThreeFirstColourOrATierFourSecondColourTool) {
  const auto& pools = Tools::Pools();
  std::set<int> tiers;
  for (int k = 0; k < 60; ++k) {
    a.BagItems().clear();
    a.SupplyDay() = today - Os::TicksPerDay;
    a.SupplyOpen() = true;
    game.ClaimSupply();
    ASSERT_EQ(a.BagItems().size(), 1u);
    const Item& it = a.BagItems()[0];
    ASSERT_TRUE(it.Tier == 3 || it.Tier == 4) << it.Tier;
    const auto& pool = pools[size_t(it.Tier == 3 ? 0 : 1)];
    EXPECT_NE(std::find(pool.begin(), pool.end(), it.Tool), pool.end()) << int(it.Tool);
    EXPECT_TRUE(game.Discovered(it.Tool, Tiers::Major(it.Tier)));
    EXPECT_FALSE(a.SupplyOpen());
    EXPECT_FALSE(game.SupplyReady());
    tiers.insert(it.Tier);
  }
  EXPECT_EQ(tiers.size(), 2u);  // one in five is tier 4: sixty draws see both
  game.ClaimSupply();           // once a day
  EXPECT_EQ(a.BagItems().size(), 1u);
  EXPECT_EQ(a.LogLines("supply"), 60);
}

TEST_F(DailyTest, AFullBagRefusesTheCrateAndItStaysReady) {
  a.SupplyDay() = today - Os::TicksPerDay;
  a.BagItems().assign(size_t(Game::BagSize), Item{Tool::WaterGun, 1, 0});
  game.ClaimSupply();
  EXPECT_EQ(int(a.BagItems().size()), Game::BagSize);
  EXPECT_TRUE(game.SupplyReady());
  a.BagItems().pop_back();
  game.ClaimSupply();
  EXPECT_EQ(int(a.BagItems().size()), Game::BagSize);
  EXPECT_FALSE(game.SupplyReady());
}

TEST_F(DailyTest, ANewGameAnnouncesEachOpeningOnceAndOnePerFrame) {
  a.Stage() = a.BestStage() = 1;
  a.TickUnlocks();  // the first call marks what is open already
  EXPECT_EQ(a.LogLines("unlock"), 0);
  a.Stage() = 3;
  a.TickUnlocks();
  EXPECT_EQ(a.LogLines("unlock"), 1);
  EXPECT_EQ(a.NewContent(), 1 << 0);
  EXPECT_NE(game.EventLog().find(",출동 사이렌\n"), std::string::npos);
  a.CutT() = -1;
  a.TickUnlocks();
  EXPECT_EQ(a.LogLines("unlock"), 1);

  // Two openings at once (auto-upgrade at 8, the big fire at 6): one a frame, in order,
  // none while a cut-in shows or a side mission runs.
  a.Stage() = 8;
  a.Boss() = true;
  a.TickUnlocks();
  a.Boss() = false;
  a.TickUnlocks();
  a.TickUnlocks();  // the first one's cut-in is still up
  EXPECT_EQ(a.NewContent(), (1 << 0) | (1 << 1));
  a.CutT() = -1;
  a.TickUnlocks();
  EXPECT_EQ(a.NewContent(), (1 << 0) | (1 << 1) | (1 << 3));
  EXPECT_EQ(a.LogLines("unlock"), 3);
}

TEST_F(DailyTest, ALoadedRecordAnnouncesOnlyWhatOpensAfterIt) {
  struct Case {
    const char* Name;
    int Seen;
    int Stage;
    int Want;  // announcements
  } cases[] = {
      {"seen 0 at stage 30: everything open is old news", 0, 30, 0},
      {"the siren seen, stage 6: the big fire is new", 1 << 0, 6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    a.UnlockInit() = false;
    a.SeenLoaded() = true;
    a.Seen() = c.Seen;
    a.NewContent() = 0;
    a.Stage() = a.BestStage() = c.Stage;
    const int before = a.LogLines("unlock");
    for (int k = 0; k < 20; ++k) {
      a.CutT() = -1;
      a.TickUnlocks();
    }
    EXPECT_EQ(a.LogLines("unlock") - before, c.Want);
  }
}

TEST_F(DailyTest, SeedsOpenThePrestigeEntryEarly) {
  a.Stage() = a.BestStage() = 5;
  EXPECT_FALSE(game.Unlocked(2));
  a.Seeds() = 1;
  EXPECT_TRUE(game.Unlocked(2));
  EXPECT_FALSE(game.Unlocked(1));  // the big fire still waits for stage 6
}

TEST_F(DailyTest, TheDiaryAndTheCrateOpenFromTheDockOnceUnlocked) {
  struct Case {
    int Content, Below, At;
  } cases[] = {{7, 12, 13}, {11, 17, 18}};
  for (const Case& c : cases) {
    a.Stage() = a.BestStage() = c.Below;
    EXPECT_FALSE(a.DockOpens(c.Content)) << c.Content;
    a.Stage() = a.BestStage() = c.At;
    EXPECT_TRUE(a.DockOpens(c.Content)) << c.Content;
  }
}

TEST_F(DailyTest, AutomaticPlayTakesTheCrateAfterSeventeenAndMissionsAfterTwelve) {
  a.Autoplay() = true;
  a.SupplyDay() = today - Os::TicksPerDay;
  FinishAll();
  a.Gems() = 0;
  a.AutoDaily(12);
  a.RunCommands();  // the next frame's Step
  EXPECT_TRUE(game.SupplyReady());
  EXPECT_EQ(a.MisClaimed(), 0);
  a.AutoDaily(13);
  a.RunCommands();  // the next frame's Step
  EXPECT_TRUE(game.SupplyReady());
  EXPECT_EQ(a.MisClaimed(), 0x3f);  // the five and the bonus, paid at once
  EXPECT_EQ(a.Gems(), 3 * 170);    // with the panel's X3
  EXPECT_FALSE(a.MisRewardOpen());
  a.AutoDaily(18);
  a.RunCommands();  // the next frame's Step
  EXPECT_FALSE(game.SupplyReady());
}

TEST_F(DailyTest, FiresOutsideTheTrainingGroundAndClearedFloorsCount) {
  a.PlaceFires(0);
  ASSERT_GE(a.FireList().size(), 2u);
  a.Damage(a.FireList()[0].get(), 1e30);
  EXPECT_EQ(game.MissionProgress(0), 1);
  a.Train() = true;  // the training ground counts its dummies with its own rules
  a.Damage(a.FireList()[1].get(), 1e30);
  a.Train() = false;
  EXPECT_EQ(game.MissionProgress(0), 1);
  a.StartFloorClear();
  EXPECT_EQ(game.MissionProgress(1), 1);
}

}  // namespace
}  // namespace sb
