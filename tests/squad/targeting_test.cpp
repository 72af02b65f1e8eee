#include <cmath>

#include "model/tiers.h"
#include "squad/squad_fixture.h"

namespace sb {
namespace {

TEST_F(SquadTest, EffectiveSpraySoftensAboveFourAndCapsAtTen) {
  struct Case {
    float raw, want;
  } cases[] = {{1, 1}, {4, 4}, {9, 6}, {16, 8}, {25, 10}, {400, 10}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Game::EffectiveSpray(c.raw), c.want) << c.raw;
  // The interval follows: the cup at tier 1 and speed 6.
  EXPECT_FLOAT_EQ(Game::ShotInterval(Tool::Cup, 1, 6),
                  Tools::Get(Tool::Cup).Interval * Tiers::IntervalMult(1) / (6 * Config::BaseTempo));
}

TEST_F(SquadTest, AHitchFiresEightShotsAFrameUntilTheDebtIsPaid) {
  a.Train() = true;  // every hit takes exactly 1, so hits can be counted
  Member& m = AddMember({0, 0});
  FireImp* f = AddFire({0.5f, 0}, 1000);
  const float interval = Game::ShotInterval(m.Tool, m.Tier, Game::EffectiveSpray(game.SpraySpeedRaw()));
  m.ShotCd = -19.5f * interval;  // 20 shots owed
  // Each frame's cups land a quarter second later.
  auto frame = [&] {
    game.FireTool(m, f, 0);
    a.TickShots(0.25f);
  };
  frame();
  EXPECT_DOUBLE_EQ(f->Hp, 992);
  EXPECT_LE(m.ShotCd, 0);
  frame();
  EXPECT_DOUBLE_EQ(f->Hp, 984);
  frame();
  EXPECT_DOUBLE_EQ(f->Hp, 980);
  EXPECT_GT(m.ShotCd, 0);
  frame();
  EXPECT_DOUBLE_EQ(f->Hp, 980);
}

TEST_F(SquadTest, BiggestAimerTakesABigFireUpToThreeUnitsFarther) {
  const Tool biggest = ToolWithAim(Aim::Biggest);
  ASSERT_EQ(Tools::Get(biggest).Aim, Aim::Biggest);
  struct Case {
    float bigY;  // the small fire sits 2 above the member
    bool bigWins;
  } cases[] = {{5.9f, true}, {6.f, false}, {6.1f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bigY);
    a.FireList().clear();
    Member m;
    m.Tool = biggest;
    m.Pos = {1, 1};
    FireImp* big = AddFire({1, c.bigY}, 10, true);
    FireImp* small = AddFire({1, 3});
    // Equal scores (exactly 3 farther) go to the nearer fire.
    EXPECT_EQ(game.PickTarget(m), c.bigWins ? big : small);
  }
}

TEST_F(SquadTest, EqualScoresGoToTheEarlierOfTheSortedFires) {
  Member m;
  m.Pos = {5, 5};
  FireImp* first = AddFire({5, 7});
  AddFire({7, 5});
  EXPECT_EQ(game.PickTarget(m), first);
}

TEST_F(SquadTest, OnlyTheNearest24AreScoredOr90DuringARally) {
  const Tool biggest = ToolWithAim(Aim::Biggest);
  struct Case {
    int count, bigAt;
    bool rally, bigWins;
  } cases[] = {{30, 23, false, true}, {30, 24, false, false}, {95, 89, true, true}, {95, 90, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bigAt << (c.rally ? " rally" : ""));
    a.FireList().clear();
    // The rally points sideways, so it adds nothing for fires straight above.
    a.RallyT() = c.rally ? 1.f : 0.f;
    a.RallyDir() = {1, 0};
    Member m;
    m.Tool = biggest;
    m.Pos = {1, 0.5f};
    FireImp* nearest = nullptr;
    FireImp* big = nullptr;
    for (int k = 0; k < c.count; ++k) {
      FireImp* f = AddFire({1, 1 + 0.02f * float(k)}, 10, k == c.bigAt);
      if (k == 0) nearest = f;
      if (k == c.bigAt) big = f;
    }
    EXPECT_EQ(game.PickTarget(m), c.bigWins ? big : nearest);
  }
}

TEST_F(SquadTest, TargetScoreTermsSpreadTheSquad) {
  Member& lead = AddMember({5, 5});
  Member& other = AddMember({5, 5});
  FireImp* a1 = AddFire({6, 5});
  FireImp* a2 = AddFire({5, 6.5f});
  // Another duck on the nearer fire adds 1.2: the other one wins.
  lead.Target = a1->Handle;
  EXPECT_EQ(game.PickTarget(other), a2);
  lead.Target = {};
  EXPECT_EQ(game.PickTarget(other), a1);
  // A fire below costs 0.9 per unit; to the left 0.35.
  a.FireList().clear();
  FireImp* below = AddFire({5, 4});
  FireImp* above = AddFire({5, 6.8f});
  EXPECT_EQ(game.PickTarget(lead), above);  // 1 + 0.9 > 1.8
  (void)below;
  // A follower keeps near the leader: far from it costs 1.6 per unit beyond 2.6.
  a.FireList().clear();
  lead.Pos = {1, 1};
  other.Pos = {6, 1};
  FireImp* nearLead = AddFire({4, 1.5f});
  AddFire({8, 1.5f});
  EXPECT_EQ(game.PickTarget(other), nearLead);
}

TEST_F(SquadTest, NoAliveFireMeansNoTarget) {
  Member m;
  AddFire({1, 1})->Alive = false;
  EXPECT_EQ(game.PickTarget(m), nullptr);
}

TEST_F(SquadTest, SpatialQueries) {
  FireImp* f = AddFire({0, 0});
  AddFire({1, 0});
  AddFire({2, 0.5f});
  AddFire({0, 2.01f});
  AddFire({-1, 0})->Alive = false;
  EXPECT_EQ(game.Neighbors(*f, 1), 1);  // distance exactly 1 counts; the dead one not
  EXPECT_EQ(game.Neighbors(*f, 2.1f), 3);
  // The strip from (-1, 0) through f: (1, 0) and (2, 0.5) lie in it, (0, 2.01) does not.
  EXPECT_EQ(game.OnLine({-1, 0}, *f, 6, 0.6f), 2);
  EXPECT_EQ(game.OnLine({-1, 0}, *f, 2.5f, 0.6f), 1);
  // From f itself there is no direction: nothing lines up.
  EXPECT_EQ(game.OnLine(f->Pos, *f, 6, 0.6f), 0);
  // The first in list order, not the nearest; skipping and floors respected.
  EXPECT_EQ(game.FirstFireNear({1.5f, 0.2f}, 3), f);
  std::vector<FireHandle> skip{f->Handle};
  EXPECT_EQ(game.FirstFireNear({1.5f, 0.2f}, 3, &skip), a.FireList()[1].get());
  f->Floor = 3;
  EXPECT_EQ(game.FirstFireNear({0, 0}, 0.5f), nullptr);
}

}  // namespace
}  // namespace sb
