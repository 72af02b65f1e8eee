/*
 * Checks the factors behind power, spray speed and coins by writing a game's state through
 * GameAccess and reading the result from its public getters. The getters work from the state as it
 * stands, so a write shows in the next read without a tick in between. In the three-entry arrays,
 * entry 0 feeds power, entry 1 spray speed and entry 2 coins. Googletest builds a new fixture for
 * each test, so fields a test leaves alone keep their new-run values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/config.h"
#include "core/game_access.h"
#include "test_context.h"

namespace sb {
namespace {

class MultipliersTest : public TestContext {
 protected:
  // Must stay above `a`: members are built in the order they are declared, and `a` is built from
  // this game.
  Game game;
  GameAccess a{game};
};

TEST_F(MultipliersTest, NewRunHasEveryFactorAtItsBase) {
  EXPECT_DOUBLE_EQ(game.Power(), 100);
  EXPECT_FLOAT_EQ(game.SpraySpeedRaw(), 1);
  EXPECT_FLOAT_EQ(game.SpraySpeed(), 1);
  EXPECT_DOUBLE_EQ(game.SprayOverflow(), 1);
  EXPECT_DOUBLE_EQ(game.ThanksMult(), 1);
  EXPECT_DOUBLE_EQ(game.StageCoinMult(), 1);
  EXPECT_DOUBLE_EQ(game.KillCoins(1), 6);  // a normal fire on stage 1
  EXPECT_FALSE(game.Replay());
  EXPECT_FLOAT_EQ(game.ReplayMult(), 1);
  for (double f : {game.PermPower(), game.PermCoin(), game.SkinPower(), game.SkinCoin(), game.FairyPower(),
                   game.FairyCoin(), game.PetPower(), game.PetCoin()})
    EXPECT_DOUBLE_EQ(f, 1);
  for (float f : {game.PermSpeed(), game.SkinSpeed(), game.FairySpeed(), game.TubeRun(), game.PetSpeed()})
    EXPECT_FLOAT_EQ(f, 1);
}

// Above 4 the spray speed follows 4 * sqrt(raw / 4) up to 10; the rest becomes power.
TEST_F(MultipliersTest, SpraySpeedSoftCapAndOverflow) {
  // A card level adds 0.08 to the raw speed and a permanent level 0.1. Level 50 gives raw 1 + 50 *
  // 0.08 = 5, speed 4 * sqrt(5 / 4) = 4.472 and an overflow of 5 / 4.472 = 1.118.
  struct Case {
    int lv, perm;
    int best;  // above the stage: a replay
    bool buff;
    float raw, speed;
    double overflow;
  } cases[] = {
      {0, 30, 1, false, 4, 4, 1},               // exactly at the soft cap
      {50, 0, 1, false, 5, 4.47213595f, 5 / 4.47213595},
      {100, 0, 1, false, 9, 6, 1.5},
      {0, 240, 1, false, 25, 10, 2.5},          // the square root meets the hard cap
      {100, 10, 2, false, 36, 10, 3.6},         // 9 x perm 2 x replay 2
      {100, 10, 2, true, 72, 10, 7.2},          // and the spray buff on its own
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "lv " << c.lv << " perm " << c.perm << " best " << c.best);
    // With the power entry at 0, Power() is its base of 100 times the overflow alone.
    a.CardLv() = {0, c.lv, 0};
    a.Perm() = {0, c.perm, 0};
    // The stage stays at 1, so a best of 2 makes a replay and a best of 1 does not.
    a.BestStage() = c.best;
    a.BuffT() = {0, c.buff ? 10.f : 0.f, 0};
    EXPECT_NEAR(game.SpraySpeedRaw(), c.raw, 1e-4);
    EXPECT_NEAR(game.SpraySpeed(), c.speed, 1e-4);
    EXPECT_NEAR(game.SprayOverflow(), c.overflow, 1e-4);
    // The overflow is multiplied by 100 here, and so is its tolerance.
    EXPECT_NEAR(game.Power(), 100 * c.overflow, 1e-2);
  }
}

TEST_F(MultipliersTest, EachBuffDoublesItsOwnFactorAndAllThreeTriple) {
  struct Case {
    std::array<float, 3> t;
    std::array<int, 3> x;
  } cases[] = {
      {{0, 0, 0}, {1, 1, 1}},   {{5, 0, 0}, {2, 1, 1}}, {{0, 5, 0}, {1, 2, 1}},
      {{0, 0, 5}, {1, 1, 2}},   {{5, 0, 5}, {2, 1, 2}}, {{5, 5, 5}, {3, 3, 3}},
      {{5, -1, 5}, {2, 1, 2}},  // a spent timer reads -1 or 0: off either way
  };
  for (const auto& c : cases) {
    a.BuffT() = c.t;
    SCOPED_TRACE(testing::Message() << c.t[0] << "," << c.t[1] << "," << c.t[2]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(game.BuffX(i), c.x[size_t(i)]) << i;
    EXPECT_DOUBLE_EQ(game.Power(), 100.0 * c.x[0]);
    // At most 3 here, below the soft cap of 4, so the factor comes through unchanged.
    EXPECT_FLOAT_EQ(game.SpraySpeed(), float(c.x[1]));
    EXPECT_DOUBLE_EQ(game.KillCoins(1), 6.0 * c.x[2]);
    EXPECT_EQ(game.AnyBuff(), c.t[0] > 0 || c.t[1] > 0 || c.t[2] > 0);
    EXPECT_EQ(game.AllBuffs(), c.x[0] == 3);
  }
  // With all three on, a real buff reads 3, so a 1 below can come only from the index being out of
  // range.
  a.BuffT() = {5, 5, 5};
  EXPECT_EQ(game.BuffX(-1), 1);  // no such buff
  EXPECT_EQ(game.BuffX(3), 1);
}

TEST_F(MultipliersTest, ReplayDoublesTempoButNotIncomeAndNeverInASideMode) {
  a.Stage() = 3;
  a.BestStage() = 3;
  const double coins = game.KillCoins(1);
  EXPECT_NEAR(coins, 6 * 1.15 * 1.15, 1e-9);
  a.BestStage() = 4;
  EXPECT_TRUE(game.Replay());
  EXPECT_FLOAT_EQ(game.SpraySpeedRaw(), 2);
  EXPECT_DOUBLE_EQ(game.KillCoins(1), coins);
  EXPECT_DOUBLE_EQ(game.Power(), 100);
  // The stage stays below the best throughout, so the one flag that is set is what ends the
  // replay. Clearing it afterwards lets the next mode be judged alone.
  bool* flag[] = {&a.Boss(), &a.Train(), &a.Forest(), &a.Defend()};
  for (int m = 0; m < 4; ++m) {
    *flag[m] = true;
    EXPECT_FALSE(game.Replay()) << m;
    EXPECT_FLOAT_EQ(game.SpraySpeedRaw(), 1) << m;
    *flag[m] = false;
  }
}

TEST_F(MultipliersTest, CardLevelsStageAndPermanentUpgradesScaleTheirFactors) {
  a.CardLv() = {10, 5, 20};
  a.Perm() = {2, 3, 1};
  a.Stage() = 11;
  // Level with the stage, so no replay doubles the spray speed below.
  a.BestStage() = 11;
  EXPECT_NEAR(game.PermPower(), 1.5, 1e-12);
  EXPECT_FLOAT_EQ(game.PermSpeed(), 1.3f);
  EXPECT_NEAR(game.PermCoin(), 1.2, 1e-12);
  EXPECT_NEAR(game.Power(), 100 * std::pow(1.077, 10) * 1.5, 1e-9);
  EXPECT_NEAR(game.SpraySpeed(), 1.4 * 1.3, 1e-6);
  EXPECT_NEAR(game.ThanksMult(), std::pow(1.077, 20), 1e-12);
  EXPECT_NEAR(game.StageCoinMult(), std::pow(1.15, 10), 1e-9);
  // The argument multiplies straight in, next to the card, stage and permanent factors.
  EXPECT_NEAR(game.KillCoins(2.2), std::pow(1.077, 20) * 6 * std::pow(1.15, 10) * 2.2 * 1.2, 1e-6);
  Config::Tune("CoinStageMult=1.5");  // the stage growth is a tunable value
  EXPECT_NEAR(game.StageCoinMult(), std::pow(1.5, 10), 1e-6);
}

TEST_F(MultipliersTest, GearInTheSlotsRaisesItsStat) {
  // 20 % at tier 1, times 1.45 a tier: 29 % at tier 2, 88.4 % at tier 5.
  a.FairyOn() = {Gear{0, 1, 0}, Gear{0, 2, 2}, std::nullopt};
  // The second number is the tier and the third the stat. On this gear stats 0 and 1 both add to
  // running, at a fifth of their value: (88.4 + 20) * 0.2 is about 21.7 %. Stat 2 adds to coins.
  a.TubeOn() = {Gear{1, 5, 0}, Gear{1, 1, 2}, Gear{1, 1, 1}};
  EXPECT_NEAR(game.FairyPower(), 1.2, 1e-6);
  EXPECT_FLOAT_EQ(game.FairySpeed(), 1);
  EXPECT_NEAR(game.FairyCoin(), 1 + 0.29 + 0.2, 1e-6);  // ride coin pieces count too
  EXPECT_NEAR(game.TubeRun(), 1 + 0.2 * (20 * std::pow(1.45, 4) + 20) * 0.01, 1e-5);
  EXPECT_NEAR(game.Power(), 120, 1e-4);
  EXPECT_NEAR(game.KillCoins(1), 6 * 1.49, 1e-5);

  // Three spray fairies at tier 5 sum to about 265 %: capped at +200 %.
  a.FairyOn() = {Gear{0, 5, 1}, Gear{0, 5, 1}, Gear{0, 5, 1}};
  EXPECT_FLOAT_EQ(game.FairySpeed(), 3);
  // Running speed stops at +60 %.
  a.TubeOn() = {Gear{1, 9, 0}, Gear{1, 9, 1}, Gear{1, 9, 0}};
  // A tier 9 piece is worth about 391 %, so a fifth of three of them is about 234 %, far past the
  // cap.
  EXPECT_FLOAT_EQ(game.TubeRun(), 1.6f);
}

}  // namespace
}  // namespace sb
