/*
 * Checks the training ground: its pay, its daily tickets, how targets take hits and what giving up
 * yields. StartTraining spends a ticket and sets up the targets, Damage counts the kills, and
 * TickTraining runs the clock and fills the gaps. Time running out and EndTraining both close the
 * visit and pay by the kills.
 */
#include "missions/side_fixture.h"
#include "platform/os.h"

namespace sb {
namespace {

using TrainingTest = MissionTest;

TEST_F(TrainingTest, AVisitPaysAnAcornPerThreeAndAGemPerTenTargets) {
  struct Case {
    // Both rates round down: 29 kills give 29 / 3 = 9 acorns and 29 / 10 = 2 gems, while 9 kills
    // give 3 acorns and no gem.
    int Kills, Acorns, Gems;
  } cases[] = {{29, 9, 2}, {9, 3, 0}, {0, 0, 0}, {30, 10, 3}};
  for (const Case& c : cases) {
    a.TrainTickets() = 2;
    a.PendAcorns() = a.PendGems() = 0;
    a.LoadT() = 0;
    a.StartTraining();
    ASSERT_TRUE(a.Train());
    // The count is written directly, and half a frame on the clock makes the next tick the last.
    a.TrainKills() = c.Kills;
    a.TrainT() = Frame / 2;
    a.TickTraining(Frame);  // time is up
    EXPECT_FALSE(a.Train());
    EXPECT_EQ(a.TrainResultKills(), c.Kills);
    EXPECT_DOUBLE_EQ(a.PendAcorns(), c.Acorns) << c.Kills << " targets";
    EXPECT_DOUBLE_EQ(a.PendGems(), c.Gems) << c.Kills << " targets";
    EXPECT_EQ(a.FloorIndex(), 3);  // back on the floor it left, built afresh
    EXPECT_EQ(a.RoomPtr()->Floor, 3);
  }
  EXPECT_TRUE(Logged("kills 29 snacks 9 gems 2"));
}

TEST_F(TrainingTest, TwoVisitsADayThenTheStartIsRefused) {
  a.TrainTickets() = 2;
  for (int visit = 0; visit < 2; ++visit) {
    a.LoadT() = 0;
    a.StartTraining();
    ASSERT_TRUE(a.Train()) << "visit " << visit;
    // One ticket is left after the first visit and none after the second.
    EXPECT_EQ(a.TrainTickets(), 1 - visit);
    a.EndTraining();
  }
  EXPECT_TRUE(Logged("train,0.00,tickets 0"));
  a.LoadT() = 0;
  a.StartTraining();
  EXPECT_FALSE(a.Train());
  EXPECT_EQ(a.TrainTickets(), 0);
  EXPECT_EQ(a.FloorIndex(), 3);  // the floor was not touched

  // The next day brings two visits again.
  a.TrainDay() = Os::LocalDayStamp() - Os::TicksPerDay;
  // The start itself notices the old day stamp: it refills to 2 and spends one, which leaves 1. No
  // loading screen is in the way, as the refused start raised none.
  a.StartTraining();
  EXPECT_TRUE(a.Train());
  EXPECT_EQ(a.TrainTickets(), 1);
  EXPECT_EQ(a.TrainDay(), Os::LocalDayStamp());
}

TEST_F(TrainingTest, TargetsTakeSixHitsAndAreReplacedTheNextFrame) {
  a.StartTraining();
  ASSERT_EQ(Alive(), Game::TrainTargets);
  for (const auto& f : a.FireList()) {
    EXPECT_EQ(f->Kind, FireKind::Target);
    EXPECT_EQ(f->Floor, 5);
    EXPECT_DOUBLE_EQ(f->MaxHp, Game::TrainHits);
    EXPECT_GE(f->Pos.y, 1.2f);
  }
  FireImp* t = a.FireList().front().get();
  // The loop stops one hit short of TrainHits, so exactly 1 Hp remains although each blow is worth
  // 1e9.
  for (int hit = 1; hit < Game::TrainHits; ++hit) a.Damage(t, 1e9);  // a hit is a hit, whatever its strength
  EXPECT_TRUE(t->Alive);
  EXPECT_DOUBLE_EQ(t->Hp, 1);
  a.Damage(t, 1e9);
  EXPECT_FALSE(t->Alive);
  EXPECT_EQ(a.TrainKills(), 1);
  EXPECT_EQ(Alive(), Game::TrainTargets - 1);
  // One tick puts a new target in the gap, so the number standing is full again.
  a.TickTraining(Frame);
  EXPECT_EQ(Alive(), Game::TrainTargets);
  // The clock runs even behind the loading screen of the start.
  EXPECT_GT(a.LoadT(), 0);
  EXPECT_FLOAT_EQ(a.TrainT(), Game::TrainTime - Frame);
}

TEST_F(TrainingTest, GivingUpPaysWhatWasDestroyed) {
  a.StartTraining();
  a.LoadT() = 0;
  for (int i = 0; i < 600; ++i) a.TickTraining(Frame);  // ten seconds
  // No tick runs between the hits, so no new targets come in and the first four entries are put
  // out one after another.
  for (int k = 0; k < 4; ++k)
    for (int hit = 0; hit < Game::TrainHits; ++hit) a.Damage(a.FireList()[size_t(k)].get(), 1);
  a.EndTraining();
  EXPECT_FALSE(a.Train());
  EXPECT_EQ(a.TrainResultKills(), 4);
  // Four kills give 4 / 3 = 1 acorn and 4 / 10 = 0 gems, the same rates as for a full visit.
  EXPECT_DOUBLE_EQ(a.PendAcorns(), 1);
  EXPECT_DOUBLE_EQ(a.PendGems(), 0);
  EXPECT_TRUE(Logged("kills 4 snacks 1 gems 0"));
  EXPECT_EQ(a.Mis()[4], 1) << "the day's training mission counts a visit cut short";
}

}  // namespace
}  // namespace sb
