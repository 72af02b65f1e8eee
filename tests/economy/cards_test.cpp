#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/game_access.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/mixer.h"
#include "platform/store.h"
#include "platform/time.h"
#include "presentation/sfx.h"

namespace sb {
namespace {

constexpr float Frame = 1 / 60.f;

// Holds card i for `seconds` of frames after the press frame and returns the hold
// time at which each purchase happened.
std::vector<float> Hold(GameAccess& a, int i, float seconds, float udt = Frame) {
  std::vector<float> at;
  float held = 0;
  for (bool first = true; held <= seconds + 1e-4f; first = false) {
    if (!first) held += udt;
    const int before = a.CardLv()[size_t(i)];
    a.Held()[size_t(i)] = true;
    a.ProcessCards(udt);
    for (int n = before; n < a.CardLv()[size_t(i)]; ++n) at.push_back(held);
  }
  return at;
}

class CardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Logs::SetEcho(false);
  }
  void TearDown() override { Logs::SetEcho(true); }

  Game game;
  GameAccess a{game};
};

TEST_F(CardsTest, BuyingAtExactlyTheCostLeavesNothing) {
  a.Coins() = 50;
  Time::Advance(0.25);
  EXPECT_TRUE(game.TryBuy(0));
  EXPECT_EQ(a.Coins(), 0);
  EXPECT_EQ(game.CardLevels()[0], 1);
  EXPECT_EQ(game.CardPunch(0), 1);
  ASSERT_EQ(a.BuyTimes().size(), 1u);
  EXPECT_DOUBLE_EQ(a.BuyTimes()[0], 0.25);
  const std::string& log = game.EventLog();
  EXPECT_EQ(log.substr(log.rfind('\n', log.size() - 2) + 1), "buy,0.25,수압 Lv1 cost 50\n");
}

TEST_F(CardsTest, TooFewCoinsOrANonCardBuyNothing) {
  a.CardLv() = {0, 10, 0};
  a.Coins() = 1252;  // level 10 costs 50 x 1.38^10 = 1252.45
  const std::string logBefore = game.EventLog();
  for (int i : {1, -1, 3}) EXPECT_FALSE(game.TryBuy(i)) << i;
  EXPECT_EQ(a.Coins(), 1252);
  EXPECT_EQ(game.CardLevels()[1], 10);
  EXPECT_EQ(game.CardPunch(1), 0);
  EXPECT_TRUE(a.BuyTimes().empty());
  EXPECT_EQ(game.EventLog(), logBefore);

  a.Coins() = 1300;
  EXPECT_TRUE(game.TryBuy(1));
  EXPECT_NEAR(a.Coins(), 1300 - 50 * std::pow(1.38, 10), 1e-9);
  EXPECT_NE(game.EventLog().find("buy,0.00,분사 Lv11 cost 1252\n"), std::string::npos) << game.EventLog();
}

// Coins for three purchases and not a fourth: one on the press, two more once the hold
// passes half a second (at 0.7 s and 0.9 s), then the hold buys nothing.
TEST_F(CardsTest, HoldingBuysOnPressThenRepeatsAfterTheDelay) {
  const double left = 1;  // well short of the fourth price (131 coins)
  const double coins = Config::CardCost(0) + Config::CardCost(1) + Config::CardCost(2) + left;
  for (float udt : {Frame, 1 / 30.f, 0.05f}) {
    SCOPED_TRACE(udt);
    Game g;
    GameAccess ga{g};
    ga.Coins() = coins;
    const auto at = Hold(ga, 2, 2, udt);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[0], 0);
    EXPECT_NEAR(at[1], 0.7f, udt + 1e-4f);
    EXPECT_NEAR(at[2], 0.9f, udt + 1e-4f);
    EXPECT_NEAR(at[2] - at[1], 0.2f, udt + 1e-4f);
    EXPECT_NEAR(ga.Coins(), left, 1e-9);
    EXPECT_EQ(g.CardLevels()[0], 0);  // the other cards were not touched
    EXPECT_EQ(g.CardLevels()[1], 0);
  }
}

TEST_F(CardsTest, APlentifulHoldBuysFiveTimesASecond) {
  a.Coins() = 1e12;
  const auto at = Hold(a, 0, 2.5f);
  // The press, then one every 0.2 s from 0.7 s to 2.5 s.
  EXPECT_EQ(at.size(), 1u + 10u);
  for (size_t k = 2; k < at.size(); ++k) EXPECT_NEAR(at[k] - at[k - 1], 0.2f, Frame + 1e-4f);
}

TEST_F(CardsTest, ReleasingAndPressingAgainBuysAtOnce) {
  a.Coins() = 1e6;
  Hold(a, 1, 0.3f);
  EXPECT_EQ(game.CardLevels()[1], 1);
  a.ProcessCards(Frame);  // released: the card screen did not mark it this frame
  EXPECT_FALSE(a.Held()[1]);
  a.Held()[1] = true;
  a.ProcessCards(Frame);
  EXPECT_EQ(game.CardLevels()[1], 2);  // a new press, not the tail of the old hold
}

TEST_F(CardsTest, CardsAreServedInOrderWhenCoinsSufficeForOne) {
  a.Coins() = 60;
  a.Held() = {false, true, true};
  a.ProcessCards(Frame);
  EXPECT_EQ(game.CardLevels(), (std::array<int, 3>{0, 1, 0}));
  EXPECT_EQ(a.Held(), (std::array<bool, 3>{false, false, false}));  // cleared for the next frame
}

// A failed repeat forgets the time it had saved up: after a long frame spent out of
// coins, coins arriving do not set off a burst, the hold carries on at its pace.
TEST_F(CardsTest, RunningOutOfCoinsDropsTheRepeatBacklog) {
  a.Coins() = 50;
  Hold(a, 0, 0.6f);
  EXPECT_EQ(game.CardLevels()[0], 1);
  a.Held()[0] = true;
  a.ProcessCards(1.0f);  // a hitch of a second, five repeats' worth, with no coins
  a.Coins() = 1e6;
  std::vector<int> bought;
  for (int frame = 0; frame < 13; ++frame) {
    const int before = game.CardLevels()[0];
    a.Held()[0] = true;
    a.ProcessCards(Frame);
    bought.push_back(game.CardLevels()[0] - before);
  }
  // Nothing until the next 0.2 s of holding have passed (12 frames), then one.
  EXPECT_EQ(std::vector<int>(bought.begin(), bought.begin() + 11), std::vector<int>(11, 0));
  EXPECT_EQ(game.CardLevels()[0], 2);
}

TEST_F(CardsTest, AutoPlayPicksTheCheapestCardLowerIndexOnTies) {
  struct Case {
    std::array<int, 3> lv;
    int pick;
  } cases[] = {{{0, 0, 0}, 0}, {{1, 0, 0}, 1}, {{1, 1, 0}, 2}, {{2, 1, 1}, 1}, {{3, 3, 2}, 2}, {{0, 4, 0}, 0}};
  for (const auto& c : cases) {
    Time::Reset();
    Game g;
    GameAccess ga{g};
    ga.CardLv() = c.lv;
    ga.Coins() = 1e9;
    ga.AutoPlay();
    Time::Advance(0.3);
    ga.AutoPlay();
    // The tap it raised is carried out by the next frame's Step.
    ga.RunCommands();
    ga.ProcessCards(1 / 60.f);
    std::array<int, 3> want = c.lv;
    ++want[size_t(c.pick)];
    EXPECT_EQ(g.CardLevels(), want) << "pick " << c.pick;
  }
}

// The buyer waits 0.3 s of game time after the coins first suffice; losing the coins
// in between starts the wait again.
TEST_F(CardsTest, AutoPlayWaitsAFractionOfASecondBeforeBuying) {
  // Each call is followed by the next frame's Step, which carries out a tap it raised.
  const auto play = [&] {
    a.AutoPlay();
    a.RunCommands();
    a.ProcessCards(1 / 60.f);
  };
  a.Coins() = 50;
  play();
  EXPECT_EQ(a.AffordSince(), 0);
  Time::Advance(0.29);
  play();
  EXPECT_EQ(game.CardLevels()[0], 0);

  a.Coins() = 10;  // spent elsewhere
  play();
  EXPECT_EQ(a.AffordSince(), -1);
  a.Coins() = 50;
  Time::Advance(0.02);
  play();  // affordable again at 0.31: a new wait
  EXPECT_NEAR(a.AffordSince(), 0.31, 1e-6);
  Time::Advance(0.2);
  play();
  EXPECT_EQ(game.CardLevels()[0], 0);
  Time::Advance(0.1);
  play();
  EXPECT_EQ(game.CardLevels()[0], 1);
  EXPECT_EQ(a.AffordSince(), -1);
  EXPECT_EQ(a.Coins(), 0);
}

TEST_F(CardsTest, ArrivingCoinsAreCreditedAndCounted) {
  a.Coins() = 10;
  game.OnCoinArrived(2.5);
  EXPECT_EQ(a.Coins(), 12.5);
  EXPECT_EQ(a.CoinPunch(), 1);
  EXPECT_EQ(a.EarnWindow(), 2.5);
  EXPECT_EQ(a.SleepGot(), 0);  // awake: the sleep screen's tally stays
  a.Sleeping() = true;
  game.OnCoinArrived(4);
  EXPECT_EQ(a.Coins(), 16.5);
  EXPECT_EQ(a.EarnWindow(), 6.5);
  EXPECT_EQ(a.SleepGot(), 4);
}

TEST_F(CardsTest, PurchasesAndCoinsRingTheirSounds) {
  Assets::SetRoot("/nonexistent/sb_cards_assets");  // synthesised clips only
  Mixer mixer;
  KeyValueStore store;
  Sfx sfx(store, mixer);
  a.SfxPtr() = &sfx;
  a.CardLv() = {40, 0, 0};
  a.Coins() = 1e12;
  ASSERT_TRUE(game.TryBuy(0));
  ASSERT_NE(sfx.LastPlayed(), nullptr);
  EXPECT_EQ(sfx.LastPlayed()->Clip(), sfx.Synthesised(Sfx::Buy));
  EXPECT_NEAR(sfx.LastPlayed()->Pitch(), 1.3f, 1.3f * 0.021f);  // level 41 rings as level 30
  ASSERT_TRUE(game.TryBuy(1));
  EXPECT_NEAR(sfx.LastPlayed()->Pitch(), 1.01f, 1.01f * 0.021f);
  const int64_t plays = sfx.Plays();
  game.OnCoinArrived(1);
  EXPECT_EQ(sfx.Plays(), plays + 1);
  EXPECT_EQ(sfx.LastPlayed()->Clip(), sfx.Synthesised(Sfx::Coin));
  a.SfxPtr() = nullptr;
  Assets::SetRoot("");
}

}  // namespace
}  // namespace sb
