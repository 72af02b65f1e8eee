#include <gtest/gtest.h>

#include <cmath>

#include "base/config.h"
#include "presentation/fx.h"
#include "ui/ui_fixture.h"

namespace sb {
namespace {

// The interface fixture's game on a built first floor with a squad of three, with the
// world wired in so a move can rebuild the floor.
class MetaTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    a.WorldPtr() = &_world;
  }
  // One frame of 1/60 s: the clock, then the meta timers and the move's sequence.
  void Frame() {
    Time::Advance(1 / 60.0);
    a.TickMeta(Time::Dt());
    a.TickPrestige(Time::Udt());
  }
};

TEST_F(MetaTest, BuffAndAutoUpgradeTimeAddsUpToAnHour) {
  struct Case {
    float before, buffAfter, autoAfter;
  } cases[] = {{0, 300, 600}, {100, 400, 700}, {3300, 3600, 3600}, {3500, 3600, 3600}, {3600, 3600, 3600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    a.BuffT() = {c.before, 0, 0};
    a.AutoUpT() = c.before;
    game.StartBuff(0);
    game.StartAutoUp();
    EXPECT_FLOAT_EQ(a.BuffT()[0], c.buffAfter);
    EXPECT_FLOAT_EQ(a.AutoUpT(), c.autoAfter);
  }
  // Presses outside the three buffs change nothing.
  a.BuffT() = {};
  game.StartBuff(-1);
  game.StartBuff(3);
  EXPECT_FALSE(game.AnyBuff());
}

TEST_F(MetaTest, BuffsRunOnGameTimeAndStopAtZero) {
  a.BuffT() = {1, 0, 0.5f};
  Time::SetScale(0);  // a frozen game spends no buff time
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FLOAT_EQ(a.BuffT()[0], 1);
  Time::SetScale(1);
  for (int i = 0; i < 90; ++i) Frame();
  EXPECT_EQ(a.BuffT()[0], 0.f);
  EXPECT_EQ(a.BuffT()[2], 0.f);
  EXPECT_EQ(game.BuffX(0), 1);
}

TEST_F(MetaTest, TheThirdBuffShowsTheCutInAndTriplesAll) {
  game.StartBuff(0);
  game.StartBuff(2);
  EXPECT_LT(a.CutT(), 0);  // two running buffs are no event
  EXPECT_EQ(game.BuffX(0), 2);
  EXPECT_EQ(game.BuffX(1), 1);
  game.StartBuff(1);
  EXPECT_EQ(a.CutT(), 0);
  EXPECT_EQ(a.CutText(), "삐뽀삐뽀! 버프 셋 다 · 전부 x3!");
  EXPECT_EQ(a.CutColor(), Color(0.95f, 0.35f, 0.3f, 1));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(game.BuffX(i), 3);
  EXPECT_EQ(a.LogLines("buff"), 3);
}

TEST_F(MetaTest, AutoUpgradeBuysTheCheapestCardFourTimesASecond) {
  a.Coins() = 1e12;
  a.CardLv() = {5, 3, 3};
  a.AutoUpT() = 10;
  Frame();
  // Cards 1 and 2 tie as the cheapest: the lower index is bought first, then they alternate.
  EXPECT_EQ(a.CardLv(), (std::array<int, 3>{5, 4, 3}));
  for (int i = 0; i < 59; ++i) Frame();
  EXPECT_EQ(a.CardLv(), (std::array<int, 3>{5, 5, 5}));  // four purchases in the first second

  // Real time drives it: a frozen game still buys.
  Time::SetScale(0);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(a.CardLv()[0] + a.CardLv()[1] + a.CardLv()[2], 19);

  // Without coins nothing is bought, and the time still runs out.
  a.Coins() = 0;
  for (int i = 0; i < 60 * 9; ++i) Frame();
  EXPECT_EQ(a.CardLv()[0] + a.CardLv()[1] + a.CardLv()[2], 19);
  EXPECT_EQ(a.AutoUpT(), 0.f);
  a.Coins() = 1e12;
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(a.CardLv()[0] + a.CardLv()[1] + a.CardLv()[2], 19);
}

TEST_F(MetaTest, SeedsFollowTheCurrentStage) {
  struct Case {
    int stage, best;
    double seeds;
  } cases[] = {{1, 1, 0}, {10, 40, 0}, {11, 11, 29}, {12, 12, 37}, {15, 30, 63},
               {20, 20, 116}, {30, 30, 250}, {50, 50, 603}};
  for (const auto& c : cases) {
    a.Stage() = c.stage;
    a.BestStage() = c.best;
    EXPECT_DOUBLE_EQ(game.SeedsIfPrestige(), c.seeds) << "stage " << c.stage;
  }
}

TEST_F(MetaTest, PermanentUpgradesCostAndRefuseWhenShort) {
  const double costs[] = {3, 5, 6, 8, 10, 14, 19, 25, 34, 45, 61};
  for (int lv = 0; lv <= 10; ++lv) EXPECT_DOUBLE_EQ(Game::PermCost(lv), costs[lv]) << "level " << lv;

  a.Seeds() = 7;
  EXPECT_TRUE(game.BuyPerm(1));  // 3 seeds
  EXPECT_FALSE(game.BuyPerm(1));  // 5 more would leave -1
  EXPECT_DOUBLE_EQ(a.Seeds(), 4);
  EXPECT_EQ(a.Perm(), (std::array<int, 3>{0, 1, 0}));
  EXPECT_FALSE(game.BuyPerm(3));
  EXPECT_NE(game.EventLog().find("perm,0.00,날쌘 발 1\n"), std::string::npos);
  EXPECT_EQ(a.LogLines("perm"), 1);

  EXPECT_EQ(game.PermDesc(1), "분사 속도·이동 +10% → +20%");
  a.Perm() = {2, 0, 0};
  EXPECT_EQ(game.PermDesc(0), "화력 +50% → +75%");
  EXPECT_EQ(game.PermDesc(1), "분사 속도·이동 +0% → +10%");
  EXPECT_FLOAT_EQ(float(game.PermPower()), 1.5f);
}

TEST_F(MetaTest, AMoveResetsTheRunKeepsTheSquadAndPaysTheSeedsOnce) {
  a.Stage() = 40;
  a.ChapterNo() = 8;
  a.BestStage() = 35;
  a.Coins() = 1234;
  a.Gems() = 77;
  a.Seeds() = 5;
  a.CardLv() = {12, 10, 8};
  a.Perm() = {1, 2, 3};
  a.BuffT() = {100, 0, 0};
  a.EarnWindow() = 50;
  a.MetaOpen() = true;
  game.Equip(a.Squad()[1], Item{Tool::Cannon, 7, 0}, false);
  game.Equip(a.Squad()[2], Item{Tool::WaterGun, 4, 0}, false);

  game.Prestige(1);
  const double gain = std::floor(2 * std::pow(35.0, 1.5));
  EXPECT_DOUBLE_EQ(a.PrestGain(), gain);
  EXPECT_FALSE(a.MetaOpen());
  // Until the reset the seeds are not paid and the stage stands: a save here and a
  // kill lose nothing and give nothing twice.
  while (a.PrestT() >= 0 && a.PrestT() + 1 / 60.f < Game::PrestResetAt) {
    Frame();
    ASSERT_DOUBLE_EQ(a.Seeds(), 5);
    ASSERT_EQ(a.Stage(), 40);
  }
  Frame();
  EXPECT_DOUBLE_EQ(a.Seeds(), 5 + gain);
  EXPECT_EQ(a.Stage(), 1);
  EXPECT_EQ(a.ChapterNo(), 1);
  EXPECT_EQ(a.BestStage(), 40);
  EXPECT_EQ(a.FloorIndex(), 0);
  EXPECT_EQ(a.Coins(), 0);
  EXPECT_EQ(a.CardLv(), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(a.EarnWindow(), 0);
  EXPECT_EQ(a.Gems(), 77);
  EXPECT_EQ(a.Perm(), (std::array<int, 3>{1, 2, 3}));
  EXPECT_EQ(a.FlowState(), Game::State::Playing);
  ASSERT_EQ(a.Squad().size(), 3u);
  EXPECT_EQ(a.Squad()[1].Item.Tool, Tool::Cannon);
  EXPECT_EQ(a.Squad()[1].Item.Tier, 7);
  EXPECT_EQ(a.Squad()[2].Item.Tool, Tool::WaterGun);
  EXPECT_EQ(a.Squad()[2].Item.Tier, 4);
  EXPECT_TRUE(game.Replay());  // stage 1 below the best: double tempo

  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(a.PrestT(), -1.f);
  EXPECT_EQ(a.Fade(), 0.f);
  EXPECT_DOUBLE_EQ(a.Seeds(), 5 + gain);
  EXPECT_GT(a.BuffT()[0], 0);  // buff time is kept
  EXPECT_EQ(a.LogLines("prestige"), 1);
}

TEST_F(MetaTest, CoinsStillFlyingAtTheResetNeverLand) {
  Fx fx;
  a.FxPtr() = &fx;
  fx.Init(nullptr, [this](double v) { game.OnCoinArrived(v); });
  a.Stage() = 30;
  game.Prestige(1);
  fx.Coins({0, 0}, 1e9, 6);  // the last fire of the old district pays out
  a.TickPrestige(Game::PrestResetAt);
  ASSERT_EQ(a.Stage(), 1);
  for (int i = 0; i < 120; ++i) {
    Time::Advance(1 / 60.0);
    fx.Step();
  }
  EXPECT_EQ(a.Coins(), 0);
  a.FxPtr() = nullptr;
}

TEST_F(MetaTest, TheMoveDarkensHoldsAndLightensInRealTime) {
  a.Stage() = 11;
  game.Prestige(1);
  Time::SetScale(0);  // the sequence runs on real time
  struct Case {
    float t, fade;
  } cases[] = {{0.175f, 0.5f}, {0.35f, 1}, {0.6f, 1}, {0.925f, 0.5f}};
  float t = 0;
  for (const auto& c : cases) {
    a.TickPrestige(c.t - t);
    t = c.t;
    EXPECT_NEAR(a.Fade(), c.fade, 1e-4) << "t " << c.t;
  }
  EXPECT_EQ(a.Stage(), 1);
  // A long hitch past the end still ends the move once.
  a.TickPrestige(5);
  EXPECT_EQ(a.PrestT(), -1.f);
  EXPECT_EQ(a.Fade(), 0.f);
  EXPECT_DOUBLE_EQ(a.Seeds(), 29);
}

TEST_F(MetaTest, AMoveIsRefusedWhenItPaysNothingOrSomethingElseRuns) {
  struct Case {
    const char* what;
    int stage;
    bool boss, train, forest, defend;
    float load, prest;
  } cases[] = {
      {"stage 10 pays nothing", 10, false, false, false, false, 0, -1},
      {"boss fight", 20, true, false, false, false, 0, -1},
      {"training ground", 20, false, true, false, false, 0, -1},
      {"forest", 20, false, false, true, false, 0, -1},
      {"supply defence", 20, false, false, false, true, 0, -1},
      {"loading screen", 20, false, false, false, false, 0.5f, -1},
      {"a move under way", 20, false, false, false, false, 0, 0.2f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    a.Stage() = c.stage;
    a.Boss() = c.boss;
    a.Train() = c.train;
    a.Forest() = c.forest;
    a.Defend() = c.defend;
    a.LoadT() = c.load;
    a.PrestT() = c.prest;
    a.PrestGain() = 1;
    a.Seeds() = 0;
    a.MetaOpen() = true;
    game.Prestige(1);
    game.Prestige(3);
    EXPECT_EQ(a.PrestT(), c.prest);
    EXPECT_EQ(a.PrestGain(), 1);
    EXPECT_TRUE(a.MetaOpen());
    EXPECT_EQ(a.Stage(), c.stage);
  }
  EXPECT_EQ(a.LogLines("prestige"), 0);
}

TEST_F(MetaTest, AutomaticPlayMovesWhenItPaysAndSpendsTheSeedsByLowestPrice) {
  struct Case {
    int stage;
    double floorAge;
    bool moves;
  } cases[] = {{10, 100, false}, {11, 100, true}, {15, 25, false}, {15, 31, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " floor age " << c.floorAge);
    Time::Reset();
    Time::Advance(200);
    a.Stage() = c.stage;
    a.PrestT() = -1;
    a.StageStartT() = Time::Now() - c.floorAge;
    a.Seeds() = 0;
    a.Perm() = {};
    a.AutoPrestige();
    a.RunCommands();  // the next frame's Step carries out what it raised
    EXPECT_EQ(a.PrestT() >= 0, c.moves);
    if (!c.moves) continue;
    a.TickPrestige(2);  // the whole sequence; the seeds arrive with the reset
    a.AutoPrestige();
    a.RunCommands();
    // The move is made with the X3 button: 3 x 63 seeds at stage 15 buy 3,3,3 5,5,5 6,6,6
    // 8,8,8 10,10,10 14,14,14 19,19 and keep 13; 3 x 29 buy 3,3,3 5,5,5 6,6,6 8,8,8 10,10
    // and keep 1.
    if (c.stage == 15) {
      EXPECT_EQ(a.Perm(), (std::array<int, 3>{7, 7, 6}));
      EXPECT_DOUBLE_EQ(a.Seeds(), 13);
    } else {
      EXPECT_EQ(a.Perm(), (std::array<int, 3>{5, 5, 4}));
      EXPECT_DOUBLE_EQ(a.Seeds(), 1);
    }
    EXPECT_EQ(a.Stage(), 1);
  }
}

TEST_F(MetaTest, TheDaysX3CountStartsAgainOnANewDay) {
  a.PrestAdDay() = 12345;  // long ago
  a.PrestAdUsed() = 7;
  EXPECT_EQ(game.PrestAdLeft(), 99);
  EXPECT_EQ(a.PrestAdUsed(), 0);
  game.UsePrestAd();
  game.UsePrestAd();
  EXPECT_EQ(a.PrestAdUsed(), 2);
}

}  // namespace
}  // namespace sb
