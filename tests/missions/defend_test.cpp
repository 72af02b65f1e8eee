/*
 * Runs the defence mission, in which fires creep towards a crate until the clock runs out or one
 * gets too close. Run() gives a test a started mission with no loading screen; the tests then tick
 * it, place fires by hand or end it directly. Putting out the fires on the roof does not win: the
 * result comes from the clock or the crate.
 */
#include "missions/side_fixture.h"

namespace sb {
namespace {

class DefendTest : public MissionTest {
 protected:
  // A start is refused behind a loading screen, so LoadT is cleared before as well as after. A
  // failed ASSERT here leaves only this helper, not the test that called it.
  void Run() {
    a.LoadT() = 0;
    a.StartDefend();
    ASSERT_TRUE(a.Defend());
    a.LoadT() = 0;
  }
};

TEST_F(DefendTest, HigherLevelsSendFasterFiresMoreOften) {
  struct Case {
    int Lv;
    // Every is 0.55 less 0.04 a level, not below 0.18; Creep is 0.35 plus 0.03 a level without a
    // limit; Wave is 2.85 less 0.15 a level, not below 1.2. Level 11 would give Every 0.15 and so
    // stops at 0.18, while Wave reaches its limit at level 12.
    float Every, Creep, Wave;
  } cases[] = {{1, 0.55f, 0.35f, 2.85f},
               {10, 0.19f, 0.62f, 1.5f},
               {11, 0.18f, 0.65f, 1.35f},
               {12, 0.18f, 0.68f, 1.2f},
               {30, 0.18f, 1.22f, 1.2f}};
  for (const Case& c : cases) {
    a.DefendLv() = c.Lv;
    EXPECT_NEAR(a.DefendEvery(), c.Every, 1e-5f) << "level " << c.Lv;
    EXPECT_NEAR(a.DefendCreep(), c.Creep, 1e-5f) << "level " << c.Lv;
    EXPECT_NEAR(a.DefendWaveEvery(), c.Wave, 1e-5f) << "level " << c.Lv;
  }
}

TEST_F(DefendTest, AWonOrLostTryAtLevelThreePaysPending) {
  struct Case {
    bool Win;
    int Gems, Acorns, LvAfter, Result;
  } cases[] = {{true, 40, 45, 4, 1}, {false, 5, 8, 3, 2}};
  for (const Case& c : cases) {
    // Set again for each case, because the won try has raised the level to 4.
    a.DefendLv() = 3;
    a.DefendTickets() = 3;
    a.PendGems() = a.PendAcorns() = 0;
    Run();
    ASSERT_NE(a.DefendCrate(), nullptr);
    Node* crate = a.DefendCrate();
    a.DefendEnd(c.Win);
    EXPECT_FALSE(a.Defend());
    EXPECT_TRUE(crate->Destroyed());
    EXPECT_EQ(a.DefendResult(), c.Result);
    EXPECT_EQ(a.DefendLastGems(), c.Gems);
    EXPECT_EQ(a.DefendLastAcorns(), c.Acorns);
    EXPECT_DOUBLE_EQ(a.PendGems(), c.Gems);
    EXPECT_DOUBLE_EQ(a.PendAcorns(), c.Acorns);
    EXPECT_EQ(a.DefendLv(), c.LvAfter);
    EXPECT_EQ(a.FloorIndex(), 3);
  }
}

TEST_F(DefendTest, AFireThatStartsByTheCrateEndsTheTryNextFrame) {
  Run();
  // Placing the fire does not end the try by itself; the distance to the crate is looked at in the
  // tick.
  a.SpawnDefendFire(a.DefendGoal() + Vec2(1.6f, 0));
  EXPECT_TRUE(a.Defend());
  a.TickDefend(Frame);
  EXPECT_FALSE(a.Defend());
  EXPECT_EQ(a.DefendResult(), 2);
  EXPECT_TRUE(Logged("defendfail"));
}

TEST_F(DefendTest, FiresCreepInFromTheEdgesAndOnlyTheClockWins) {
  Run();
  for (int i = 0; i < 90; ++i) a.TickDefend(Frame);  // 1.5 s: the first fire has come in
  ASSERT_GT(Alive(), 0);
  // The list owns its fires through pointers, so this reference holds even if a tick adds more.
  FireImp& f = *a.FireList().front();
  const float before = Vec2::Distance(f.Pos, a.DefendGoal());
  a.TickDefend(Frame);
  // One frame moves a fire straight at the crate by the creep speed: at level 1 that is 0.35 / 60,
  // about 0.006.
  EXPECT_NEAR(before - Vec2::Distance(f.Pos, a.DefendGoal()), a.DefendCreep() * Frame, 1e-4f);

  PutOutAll();
  EXPECT_TRUE(a.Defend()) << "an empty roof is not a win";
  EXPECT_EQ(a.FlowState(), Game::State::Playing);
  a.TickDefend(Frame);
  EXPECT_TRUE(a.Defend());
  // The tick may have let in another fire, so the roof is emptied again and only the clock can
  // decide.
  PutOutAll();
  a.DefendT() = Frame / 2;
  a.TickDefend(Frame);
  EXPECT_FALSE(a.Defend());
  EXPECT_EQ(a.DefendResult(), 1);
  EXPECT_TRUE(Logged("defendwin,0.00,Lv1 left 0s"));
}

TEST_F(DefendTest, WithNoTriesLeftNothingStarts) {
  a.DefendTickets() = 0;
  a.StartDefend();
  EXPECT_FALSE(a.Defend());
  EXPECT_EQ(a.FloorIndex(), 3);
  a.DefendTickets() = 1;
  // The start works without clearing LoadT first, so the refused one raised no loading screen.
  a.StartDefend();
  EXPECT_TRUE(a.Defend());
  EXPECT_EQ(a.DefendTickets(), 0);
}

}  // namespace
}  // namespace sb
