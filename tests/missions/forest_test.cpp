/*
 * Checks the forest mission: what a level makes of it, its repeatable fires, the animals to save
 * and both endings. Putting out the last fire only marks the win as pending, and TickForest turns
 * that mark into the result and the pay. Animals are handled by TickWilds, and their acorns gather
 * in ForestWildAcorns until the end, where a win pays them and a loss drops them. Tests call these
 * steps separately to look at the state between them.
 */
#include <cmath>
#include <utility>
#include <vector>

#include "missions/side_fixture.h"

namespace sb {
namespace {

class ForestTest : public MissionTest {
 protected:
  // A running forest past its loading screen.
  void Run() {
    a.LoadT() = 0;
    a.StartForest();
    ASSERT_TRUE(a.Forest());
    a.LoadT() = 0;
  }
};

TEST_F(ForestTest, ItsSizeStrengthAndPayGrowWithTheLevel) {
  struct Case {
    // Spots is 170 + 30 x Lv, at most 420; Stage is Best + 2 + 3 x Lv; Snacks is 40 + 8 x Lv.
    // Level 2 with a best of 40 gives 230 spots, stage 40 + 2 + 6 = 48 and 56 snacks. Level 9
    // would give 440 spots and is held at 420.
    int Lv, Best, Spots, Stage, Snacks, Wilds;
  } cases[] = {
      {1, 9, 200, 14, 48, 4}, {2, 40, 230, 48, 56, 5}, {3, 9, 260, 20, 64, 5},
      {6, 9, 350, 29, 88, 7}, {9, 9, 420, 38, 112, 7}, {20, 9, 420, 71, 200, 7},
  };
  for (const Case& c : cases) {
    a.ForestLv() = c.Lv;
    a.BestStage() = c.Best;
    EXPECT_EQ(a.ForestFires(), c.Spots) << "level " << c.Lv;
    EXPECT_EQ(a.ForestStage(), c.Stage) << "level " << c.Lv;
    EXPECT_EQ(a.ForestSnacks(), c.Snacks) << "level " << c.Lv;
    // The number of tries at an animal follows min(level div 2, 3) + 4.
    EXPECT_EQ(Game::WildTries(c.Lv), c.Wilds) << "level " << c.Lv;
  }
}

TEST_F(ForestTest, TheSameLevelAndStageBurnTheSameFires) {
  a.ForestLv() = 2;
  a.BestStage() = 40;
  std::vector<std::pair<double, FireKind>> first;
  for (int run = 0; run < 2; ++run) {
    Run();
    std::vector<std::pair<double, FireKind>> fires;
    // Level 2 with a best stage of 40 burns at stage 48, and its factor is 0.6 x 2 + 3 = 4.2. Each
    // fire lies between 0.7 and 1.5 of that base, with a little slack for rounding.
    const double base = Game::FireHpAt(48) * (0.6 * 2 + 3);
    for (const auto& f : a.FireList()) {
      fires.emplace_back(f->MaxHp, f->Kind);
      EXPECT_GE(f->MaxHp, base * 0.7 * 0.9999);
      EXPECT_LE(f->MaxHp, base * 1.5 * 1.0001);
    }
    EXPECT_EQ(int(fires.size()), a.ForestTotal());
    EXPECT_EQ(a.Wilds().size(), 5u);
    if (run == 0) first = fires;
    a.EndForest(false);
  }
  // Lost tries leave the level where it was, so the second forest repeats the first.
  EXPECT_EQ(a.ForestLv(), 2);
  Run();
  std::vector<std::pair<double, FireKind>> again;
  for (const auto& f : a.FireList()) again.emplace_back(f->MaxHp, f->Kind);
  // Strengths and kinds are compared exactly and in order, so one extra or missing random draw
  // while the forest is built would show here.
  EXPECT_EQ(again, first);
}

TEST_F(ForestTest, AnAnimalBesideABurningFireWaitsUntilItIsOut) {
  Run();
  Game::Wild& w = a.Wilds().front();
  Game::Wild& far = a.Wilds().back();
  far.Pos = w.Pos + Vec2(30, 0);  // the others out of every duck's reach
  for (size_t i = 1; i + 1 < a.Wilds().size(); ++i) a.Wilds()[i].Pos = w.Pos + Vec2(0, 60);
  // The flag is set directly instead of through Damage, so these fires go out without the effects
  // of a real hit.
  for (auto& f : a.FireList()) f->Alive = false;  // a quiet hillside but for one fire
  FireImp* fire = a.FireList().front().get();
  fire->Alive = true;
  a.FireList().Move(*fire, w.Pos + Vec2(1.7f, 0));
  // The ducks stand 4.4 away, near enough to save the animal; at 4.6, further down, they are too
  // far. Only the fire at 1.7 holds the rescue back.
  for (auto& m : a.Squad()) m.Pos = w.Pos + Vec2(0, 4.4f);
  a.TickWilds(Frame);
  EXPECT_FALSE(w.Saved) << "a fire burns within 1.8";
  a.Damage(fire, fire->MaxHp * 10);
  a.TickWilds(Frame);
  EXPECT_TRUE(w.Saved);
  EXPECT_EQ(a.ForestWildAcorns(), Game::WildAcorns);
  EXPECT_TRUE(Logged(std::string("wild,0.00,") + std::string(w.Line)));
  a.TickWilds(Frame);
  EXPECT_EQ(a.ForestWildAcorns(), Game::WildAcorns);  // saved once

  // Too far from any duck, the next one waits however quiet it is.
  for (auto& m : a.Squad()) m.Pos = far.Pos + Vec2(4.6f, 0);
  a.TickWilds(Frame);
  EXPECT_FALSE(far.Saved);
}

TEST_F(ForestTest, AFailurePaysNothingEvenForSavedAnimals) {
  Run();
  // As if three animals had been saved, so that there is something to lose.
  a.ForestWildAcorns() = 3 * Game::WildAcorns;
  // The fires go out through Damage, which marks the win but does not yet end the mission.
  PutOutAll();
  ASSERT_TRUE(a.ForestWinPending());
  a.ForestWinPending() = false;  // the clock runs out before the win is taken
  a.ForestT() = Frame / 2;
  a.TickForest(Frame);
  EXPECT_FALSE(a.Forest());
  EXPECT_EQ(a.ForestResult(), 2);
  EXPECT_EQ(a.ForestGotSnacks(), 0);
  EXPECT_DOUBLE_EQ(a.PendAcorns(), 0);
  EXPECT_DOUBLE_EQ(a.PendGems(), 0);
  EXPECT_EQ(a.ForestLv(), 1);
  EXPECT_TRUE(a.Wilds().empty());
  EXPECT_EQ(a.FloorIndex(), 3);
  EXPECT_TRUE(Logged("forestfail"));
}

TEST_F(ForestTest, PuttingOutTheLastFireWinsAtTheNextStep) {
  Run();
  a.ForestWildAcorns() = 2 * Game::WildAcorns;
  // Plenty of time is left, so the end below can only come from the last fire.
  a.ForestT() = 40;
  PutOutAll();
  EXPECT_TRUE(a.Forest()) << "the win waits for the forest's own step";
  EXPECT_EQ(a.FlowState(), Game::State::Playing);
  a.TickForest(Frame);
  EXPECT_FALSE(a.Forest());
  EXPECT_EQ(a.ForestResult(), 1);
  EXPECT_FLOAT_EQ(a.ForestDone(), 1);
  // Level 1 pays 48 snacks, and two animals add 3 each: 54 in all.
  EXPECT_EQ(a.ForestGotSnacks(), 48 + 6);
  EXPECT_DOUBLE_EQ(a.PendAcorns(), 48 + 6);
  EXPECT_DOUBLE_EQ(a.PendGems(), Game::ForestWinGems);
  EXPECT_EQ(a.ForestLv(), 2);
  EXPECT_TRUE(Logged("forestwin"));
  EXPECT_TRUE(Logged("Lv1 done 100% snacks 54"));
}

TEST_F(ForestTest, TheClockStandsStillBehindTheLoadingScreen) {
  a.StartForest();
  ASSERT_GT(a.LoadT(), 0);
  // A whole second passes without touching the clock, so a slow loading screen costs no playing
  // time.
  a.TickForest(1);
  EXPECT_FLOAT_EQ(a.ForestT(), Game::ForestTime);
  a.LoadT() = 0;
  a.TickForest(1);
  EXPECT_FLOAT_EQ(a.ForestT(), Game::ForestTime - 1);
}

TEST_F(ForestTest, TheWatchdogNeverPutsTheForestOutByForce) {
  Run();
  const int burning = Alive();
  // Forty seconds without a kill and the first step already taken: the watchdog stands before its
  // second step, which must not touch the forest.
  a.LastKillT() = Time::Now() - 40;
  a.StuckStep() = 1;
  a.TickStuck();
  EXPECT_EQ(Alive(), burning);
  EXPECT_FALSE(a.ForestWinPending());
  EXPECT_FALSE(Logged("stuck2"));
}

}  // namespace
}  // namespace sb
