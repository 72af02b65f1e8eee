/*
 * Checks projectiles from emission to landing: volley sizes, looks, homing, piercing, splashes,
 * foam patches, follow-up pops and the reuse of pooled records. Shots come either from Emit, as a
 * member would fire them, or from MakeShot, which gives a single record whose fields a test fills
 * in by hand. Fly then advances the clock and the projectiles together, and damage is read as hit
 * points lost. Spent shots stay in the pool as inactive records, so code that walks the pool has
 * to look at Active.
 */
#include <cmath>

#include "alloc_count.h"
#include "model/tiers.h"
#include "presentation/art.h"
#include "squad/squad_fixture.h"

namespace sb {
namespace {

// The tests step the projectiles and not the squad, so members neither walk nor fire on their own
// while shots are in the air.
class ShotsTest : public SquadTest {
 protected:
  void SetUp() override {
    SquadTest::SetUp();
    a.Train() = true;  // every hit takes exactly 1 and is never critical: hits can be counted
  }
  // Runs the projectiles for `seconds` of 60 fps frames.
  void Fly(float seconds) {
    // Rounding matters: a time such as 2.f / 60 times 60 may come out just under 2, and cutting it
    // off would lose a frame.
    for (int i = 0; i < int(std::lround(seconds * 60)); ++i) {
      Time::Advance(1.0 / 60);
      a.TickShots(1.f / 60);
    }
  }
  int ActiveShots() {
    int n = 0;
    for (const auto& s : a.ShotPool()) n += s.Active;
    return n;
  }
  // A double holds 1e9 and 1e9 - 1 exactly, so hit counts can be compared without a tolerance.
  static double Hits(const FireImp* f) { return f->MaxHp - f->Hp; }
  static float AngleOf(Vec2 v) { return std::atan2(v.y, v.x) * Rad2Deg; }
  Shot& MakeShot(Tool kind, ShotMode mode, Vec2 pos, int tier = 1) {
    // NewShot takes the shot's Kind from EmitTool, so this has to be set first. The returned
    // reference is good only until the pool grows.
    a.EmitTool() = kind;
    return a.NewShot(mode, pos, Color::White(), 0.3f, tier);
  }
};

TEST_F(ShotsTest, WaterGunVolleysByMajor) {
  struct Case {
    int tier;
    int count;
    ShotMode mode;
    double volley;  // the whole volley's damage in units of D
  } cases[] = {{1, 1, ShotMode::Homing, 1},
               {7, 2, ShotMode::Homing, 1.3},
               {10, 3, ShotMode::Free, 1.45},
               {13, 3, ShotMode::Free, 1.45},
               {16, 5, ShotMode::Free, 1.75}};
  Member& m = AddMember({1, 1}, Tool::WaterGun);
  FireImp* t = AddFire({8, 1}, 1e9);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tier);
    a.ClearShots();
    m.Tier = c.tier;
    a.Emit(m, t);
    const double d = game.ShotDamage(Tool::WaterGun, c.tier);
    std::vector<const Shot*> shots;
    double sum = 0;
    for (const auto& s : a.ShotPool())
      if (s.Active) {
        shots.push_back(&s);
        sum += s.Dmg;
        EXPECT_EQ(s.Mode, c.mode);
        EXPECT_TRUE(s.Small);
        EXPECT_EQ(s.Kind, Tool::WaterGun);
      }
    ASSERT_EQ(int(shots.size()), c.count);
    EXPECT_NEAR(sum, d * c.volley, 1e-9 * d);
    if (c.mode == ShotMode::Free) {
      // Fanned (major + 9) degrees apart; with no art they are stretched streaks.
      const int major = Tiers::Major(c.tier);
      // Tier 13 is major 4, so its neighbours lie 13 degrees apart. The target is straight to the
      // right, which keeps the angles far from the jump at 180 degrees, and the pool holds the fan
      // in rising order.
      for (size_t k = 1; k < shots.size(); ++k)
        EXPECT_NEAR(AngleOf(shots[k]->Vel) - AngleOf(shots[k - 1]->Vel), float(major + 9), 1e-3f);
      EXPECT_EQ(shots[0]->Sr->Sprite, Art::Streak());
      EXPECT_FLOAT_EQ(shots[0]->Stretch, 1.9f);
    }
  }
}

TEST_F(ShotsTest, WithoutArtEveryProjectileIsATintedCircleWithEdgeAndGlow) {
  Member& m = AddMember({1, 1}, Tool::Cup);
  FireImp* t = AddFire({6, 1}, 1e9);
  for (Tool tool : {Tool::Cup, Tool::Balloon, Tool::Cannon, Tool::Foam, Tool::Mortar}) {
    SCOPED_TRACE(int(tool));
    a.ClearShots();
    game.SetTool(m, tool);
    m.Tier = 4;
    a.Emit(m, t);
    ASSERT_GE(ActiveShots(), 1);
    for (const auto& s : a.ShotPool()) {
      // Records left from an earlier tool may still be in the pool, so inactive ones are passed
      // over.
      if (!s.Active) continue;
      EXPECT_EQ(s.Sr->Sprite, Art::Circle());
      EXPECT_EQ(s.Edge->Sprite, Art::Circle());
      EXPECT_TRUE(s.Edge->Owner()->ActiveSelf());
      EXPECT_EQ(s.Glow->Sprite, Art::Glow());
    }
  }
}

TEST_F(ShotsTest, ALobLandsOnItsGoalWhenItsTimeIsUp) {
  Member& m = AddMember({1, 1}, Tool::Cup);
  FireImp* t = AddFire({4.5f, 2.5f}, 1e9);
  a.Emit(m, t);
  ASSERT_EQ(ActiveShots(), 1);
  const Shot& s = a.ShotPool()[0];
  EXPECT_EQ(s.Mode, ShotMode::Arc);
  Fly(0.2f);  // the cup's flight takes 0.22 s
  EXPECT_TRUE(s.Active);
  EXPECT_EQ(Hits(t), 0);
  Fly(0.05f);
  EXPECT_FALSE(s.Active);
  // The last step puts the shot exactly on its goal, and the record can still be read because
  // landing only deactivates it.
  EXPECT_EQ(s.Pos, t->Pos);
  EXPECT_EQ(Hits(t), 1);
}

TEST_F(ShotsTest, AHomingShotWhoseTargetDiesFliesOnAndHitsWhatItPasses) {
  for (bool other : {true, false}) {
    SCOPED_TRACE(other);
    a.ClearShots();
    a.FireList().clear();
    FireImp* t = AddFire({10, 0}, 1e9);
    FireImp* g = other ? AddFire({4, 0.45f}, 1e9) : nullptr;
    Shot& s = MakeShot(Tool::WaterGun, ShotMode::Homing, {0, 0});
    s.Target = t->Handle;
    s.Speed = 6;
    Fly(1.f / 60);
    // The fire is dead but still in the list. Removal from the list is a separate case, tested
    // further down.
    t->Alive = false;  // put out by someone else mid-flight
    Fly(0.5f);
    // One frame and then 30 more at speed 6 make about 3.1 units.
    EXPECT_GT(s.Pos.x, 2.9f);  // straight on along its heading
    EXPECT_NEAR(s.Pos.y, 0, 1e-4f);
    if (other) {
      Fly(0.5f);
      EXPECT_FALSE(s.Active);
      EXPECT_EQ(Hits(g), 1);
    } else {
      Fly(0.85f);  // 1.37 s in all
      EXPECT_TRUE(s.Active);
      Fly(0.15f);
      EXPECT_FALSE(s.Active);  // splashes after 1.5 s
    }
    EXPECT_EQ(Hits(t), 0);
  }
}

TEST_F(ShotsTest, SprinklerDropletsPierceAndHitEachFireOnce) {
  FireImp* f1 = AddFire({1, 0}, 1e9);
  FireImp* f2 = AddFire({2, 0}, 1e9);
  for (Tool kind : {Tool::Sprinkler, Tool::WaterGun}) {
    SCOPED_TRACE(int(kind));
    // Full hit points start the count at zero for the second tool.
    f1->Hp = f2->Hp = 1e9;
    Shot& s = MakeShot(kind, ShotMode::Free, {0, 0});
    s.Vel = {4, 0};
    s.MaxLife = 1;
    s.Radius = 0.42f;
    Fly(0.9f);
    // At 4 units a second the shot stays within 0.42 of a fire for about a dozen frames. The
    // droplet's Hit list keeps that to one hit, while the water gun's shot is used up by the first
    // fire.
    EXPECT_EQ(Hits(f1), 1);
    EXPECT_EQ(Hits(f2), kind == Tool::Sprinkler ? 1 : 0);
    EXPECT_EQ(s.Active, kind == Tool::Sprinkler);
    Fly(0.2f);
    EXPECT_FALSE(s.Active);
  }
}

TEST_F(ShotsTest, AMortarLandingSoaksEveryFireInReachAndAFoamLobOnlyLeavesAPatch) {
  Member& m = AddMember({1, 1}, Tool::Mortar);
  FireImp* t = AddFire({6, 4}, 1e9);
  FireImp* in = AddFire({8.9f, 4}, 1e9);    // not the target, 2.9 from it
  FireImp* out = AddFire({9.1f, 4}, 1e9);   // 3.1 away: beyond the mortar's 3
  FireImp* above = AddFire({6, 4.9f}, 1e9);  // inside a circle of 1.25, outside the foam ellipse
  a.Emit(m, t);
  Fly(1.2f);
  EXPECT_EQ(ActiveShots(), 0);
  EXPECT_EQ(Hits(t), 1);
  EXPECT_EQ(Hits(in), 1);
  EXPECT_EQ(Hits(out), 0);
  EXPECT_TRUE(a.Patches().empty());

  // The mortar's hits are wiped so that the foam is counted from zero on the same fires.
  for (FireImp* f : {t, in, out, above}) f->Hp = f->MaxHp;
  game.SetTool(m, Tool::Foam);
  a.Emit(m, t);
  Fly(0.4f);
  EXPECT_EQ(Hits(t), 0);
  Fly(0.1f);  // lands at 0.45 s
  ASSERT_EQ(a.Patches().size(), 1u);
  EXPECT_TRUE(a.Patches()[0].Active);
  EXPECT_EQ(a.Patches()[0].Pos, t->Pos);
  EXPECT_EQ(Hits(above), 0);
  EXPECT_EQ(Hits(in), 0);
  EXPECT_EQ(Hits(t), 1);  // the patch's first tick, and no landing splash
}

TEST_F(ShotsTest, BigLandingsOfTheTopMajorsPopThreeTimesMore) {
  for (int tier : {10, 13, 16}) {
    SCOPED_TRACE(tier);
    a.ClearShots();
    a.FireList().clear();
    FireImp* f = AddFire({5, 5}, 1e9);
    Shot& s = MakeShot(Tool::Balloon, ShotMode::Arc, {1, 1}, tier);
    // The flight lasts 0.72 s: after 42 frames (0.70 s) the shot is still up, and after 44 (0.73
    // s) it has landed.
    a.Lob(s, {1, 1}, f->Pos, 0.72f, -13);
    s.Radius = 4;
    s.Dmg = 100;
    Fly(0.7f);
    ASSERT_TRUE(s.Active);
    Fly(2.f / 60);
    ASSERT_FALSE(s.Active);
    if (Tiers::Major(tier) < 4) {
      EXPECT_TRUE(a.Pops().empty());
      continue;
    }
    ASSERT_EQ(a.Pops().size(), 3u);
    // A pop lands 1.4 to 2.4 from the fire but reaches only 2, so some may miss. The test counts
    // those in reach and expects that many hits on top of the landing's own.
    int near = 0;
    for (size_t i = 0; i < 3; ++i) {
      const MiniPop& p = a.Pops()[i];
      // Each pop carries 45% of the landing's damage and half its radius: 45 of 100, and 2 of 4.
      EXPECT_DOUBLE_EQ(p.Dmg, 45);
      EXPECT_FLOAT_EQ(p.Radius, 2);
      EXPECT_EQ(p.Tier, tier);
      const float d = Vec2::Distance(p.Pos, f->Pos);
      EXPECT_GE(d, 4 * 0.35f - 1e-4f);
      EXPECT_LE(d, 4 * 0.6f + 1e-4f);
      near += d <= 2;
      if (i > 0) {
        EXPECT_NEAR(p.T - a.Pops()[i - 1].T, 0.08, 1e-9);
      }
    }
    Fly(0.3f);
    EXPECT_TRUE(a.Pops().empty());
    EXPECT_EQ(Hits(f), 1 + near);
  }
}

TEST_F(ShotsTest, ACannonHitInAHitStopFrameDoesNotPushTheFire) {
  MakeRoom();
  struct Case {
    float dt;
    Vec2 from;
    bool pushed;
  } cases[] = {{0, {5, 5}, false}, {1.f / 60, {4.9f, 5}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dt);
    a.FireList().clear();
    FireImp* f = AddFire({5, 5}, 1e9);
    Shot& s = MakeShot(Tool::Cannon, ShotMode::Homing, c.from);
    s.Target = f->Handle;
    s.Speed = 26;
    a.TickShots(c.dt);
    EXPECT_FALSE(s.Active);
    EXPECT_EQ(Hits(f), 1);
    EXPECT_TRUE(std::isfinite(f->Pos.x) && std::isfinite(f->Pos.y));
    EXPECT_EQ(f->Pos != Vec2(5, 5), c.pushed);
  }
}

TEST_F(ShotsTest, ARemovedFireIsForgottenByShotsAndDrones) {
  Member& m = AddMember({1, 1}, Tool::Drone);
  FireImp* f = AddFire({3, 1}, 1e9);
  AddFire({9, 9}, 1e9);
  // The reference is used within this statement because the next MakeShot may grow the pool and
  // move the records.
  MakeShot(Tool::Cannon, ShotMode::Homing, {0, 1}).Target = f->Handle;
  MakeShot(Tool::Sprinkler, ShotMode::Free, {0, 0});
  Shot& homing = a.ShotPool()[0];  // (taken after the pool has grown)
  Shot& drop = a.ShotPool()[1];
  // Marks the fire as already hit, as if the droplet had passed through it.
  drop.Hit.push_back(f->Handle);
  drop.MaxLife = 5;
  a.TickDrone(m, f, 0.5f, 1.f / 60);
  ASSERT_EQ(game.FireAt(m.DroneFire), f);
  a.RemoveFire(0);
  EXPECT_EQ(game.FireAt(homing.Target), nullptr);
  EXPECT_EQ(game.FireAt(m.DroneFire), nullptr);
  // A fire lit where the old one stood takes its slot under a new generation: the
  // droplet that hit the old one does not skip it, and the old handles stay stale.
  FireImp* next = AddFire({3, 1}, 1e9);
  ASSERT_EQ(drop.Hit.size(), 1u);
  EXPECT_EQ(next->Handle.Index, drop.Hit[0].Index);
  // FirstFireNear passes over fires in the given list. Finding the new one shows that whole
  // handles are compared, not just the slot index, which is the same for both.
  EXPECT_EQ(game.FirstFireNear({3, 1}, 0.5f, &drop.Hit), next);
  EXPECT_EQ(game.FireAt(homing.Target), nullptr);
  EXPECT_EQ(game.FireAt(m.DroneFire), nullptr);
  // Nothing reads the freed fire afterwards (the sanitizer build would say so).
  Fly(0.5f);
  a.TickDrones(1.f / 60);
}

TEST_F(ShotsTest, PoolsReuseTheirRecordsAndNeverShrink) {
  Member& m = AddMember({1, 1}, Tool::Cup);
  FireImp* t = AddFire({5, 1}, 1e9);
  a.Emit(m, t);
  a.Emit(m, t);
  ASSERT_EQ(a.ShotPool().size(), 2u);
  // The node is remembered to show that the next shot reuses it instead of creating another.
  Node* first = a.ShotPool()[0].Tr;
  a.ClearShots();
  EXPECT_EQ(a.ShotPool().size(), 2u);
  EXPECT_EQ(ActiveShots(), 0);
  EXPECT_FALSE(first->ActiveSelf());
  a.Emit(m, t);
  EXPECT_EQ(a.ShotPool().size(), 2u);
  EXPECT_EQ(a.ShotPool()[0].Tr, first);
  EXPECT_TRUE(first->ActiveSelf());
}

TEST_F(ShotsTest, WarmProjectilesAllocateNothing) {
  if (!test_support::AllocCount::Available()) GTEST_SKIP() << "allocation counting needs the sanitizer build";
  // Real damage is switched on so that the count also covers the normal hit path.
  a.Train() = false;
  // Three ducks take turns with the six projectile tools at the top majors.
  const Tool tools[] = {Tool::Cup, Tool::WaterGun, Tool::Balloon, Tool::Cannon, Tool::Foam, Tool::Mortar};
  for (int i = 0; i < 3; ++i) AddMember({1.f + float(i), 1});
  for (int i = 0; i < 3; ++i) a.Squad()[size_t(i)].Tier = 13 + i;
  for (int i = 0; i < 40; ++i) AddFire({2.f + float(i % 8), 2 + float(i / 8)}, 1e12);
  // Fire 10 stands at (4, 3) within the 8 by 5 grid, so wide landings also reach its neighbours.
  FireImp* t = a.FireList()[10].get();
  auto frame = [&](int i) {
    Time::Advance(1.0 / 60);
    // All six tools fire every 20 frames, three rounds a second. The 400 warm-up frames hold 20
    // rounds and the 200 counted ones hold 10.
    if (i % 20 == 0)
      for (int k = 0; k < 6; ++k) {
        Member& m = a.Squad()[size_t(k % 3)];
        m.Tool = tools[k];  // the emission reads the tool; no re-equip needed
        a.Emit(m, t);
      }
    a.TickShots(1.f / 60);
  };
  for (int i = 0; i < 400; ++i) frame(i);
  test_support::AllocCount count;
  ASSERT_TRUE(count.Sees());
  for (int i = 0; i < 200; ++i) frame(i);
  EXPECT_EQ(count.Allocations(), 0);
}

}  // namespace
}  // namespace sb
