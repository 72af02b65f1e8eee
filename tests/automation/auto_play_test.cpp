// The automatic play's card buyer: the cheapest card, a moment after it is affordable.
#include <gtest/gtest.h>

#include <array>

#include "core/game_access.h"
#include "platform/log.h"
#include "platform/time.h"
#include "test_context.h"

namespace sb {
namespace {

class AutoPlayTest : public TestContext {
 protected:
  Game game;
  GameAccess a{game};
};

TEST_F(AutoPlayTest, PicksTheCheapestCardLowerIndexOnTies) {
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
TEST_F(AutoPlayTest, WaitsAFractionOfASecondBeforeBuying) {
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

}  // namespace
}  // namespace sb
