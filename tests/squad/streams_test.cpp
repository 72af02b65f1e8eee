#include <cmath>

#include "model/tiers.h"
#include "platform/mixer.h"
#include "platform/store.h"
#include "presentation/sfx.h"
#include "squad/squad_fixture.h"

namespace sb {
namespace {

class StreamsTest : public SquadTest {
 protected:
  void SetUp() override {
    SquadTest::SetUp();
    a.Train() = true;  // every hit takes exactly 1: hits can be counted
  }
  static double Hits(const FireImp* f) { return f->MaxHp - f->Hp; }
  float Interval(const Member& m) const {
    return Game::ShotInterval(m.Tool, m.Tier, Game::EffectiveSpray(game.SpraySpeedRaw()));
  }
  // One frame of the member working on t, as the squad step runs it.
  void Work(Member& m, FireImp* t, float dt = 1.f / 60) {
    Time::Advance(dt);
    game.FireTool(m, t, dt);
  }
  int Droplets() {
    int n = 0;
    for (const auto& s : a.ShotPool()) n += s.Active && s.Kind == Tool::Sprinkler;
    return n;
  }
  static bool Shown(const LineRenderer* l) { return l && l->Owner()->ActiveSelf(); }
};

TEST_F(StreamsTest, AHoseKeepsSprayingBrieflyAfterLosingItsTargetAndTheLoopStopsWithTheLast) {
  Mixer mixer;
  KeyValueStore store;
  Sfx sfx(store, mixer);
  a.SfxPtr() = &sfx;
  Member& m1 = AddMember({1, 1}, Tool::Hose);
  Member& m2 = AddMember({1, 3}, Tool::Hose);
  FireImp* t = AddFire({4, 2}, 1e9);
  for (int i = 0; i < 10; ++i) {
    Work(m1, t);
    Work(m2, t);
  }
  ASSERT_TRUE(m1.HoseOn && m2.HoseOn);
  ASSERT_TRUE(Shown(m1.Stream));
  ASSERT_TRUE(sfx.HoseVoice()->IsPlaying());
  const Vec2 dir = m1.HoseDir;
  // m1 loses its target; m2 keeps working.
  for (int i = 0; i < 20; ++i) {
    Time::Advance(1.0 / 60);
    a.StopHose(m1, true);
  }
  EXPECT_TRUE(m1.HoseOn);
  EXPECT_TRUE(Shown(m1.Stream));
  EXPECT_LT(Vec2::Distance(m1.HoseDir, dir), 1e-4f);  // still towards its last direction
  for (int i = 0; i < 3; ++i) {
    Time::Advance(1.0 / 60);
    a.StopHose(m1, true);
  }
  EXPECT_FALSE(m1.HoseOn);
  EXPECT_FALSE(Shown(m1.Stream));
  EXPECT_TRUE(sfx.HoseVoice()->IsPlaying());  // m2 still sprays
  game.SetTool(m2, Tool::Cup);                // no grace for a tool switch
  EXPECT_FALSE(m2.HoseOn);
  EXPECT_FALSE(Shown(m2.Stream));
  EXPECT_FALSE(sfx.HoseVoice()->IsPlaying());
  a.SfxPtr() = nullptr;
}

TEST_F(StreamsTest, AHoseWithoutADirectionHitsNothing) {
  Member& m = AddMember({1, 1}, Tool::Hose);
  const Vec2 muzzle = m.Duck.Muzzle();
  FireImp* near = AddFire(muzzle + Vec2(0.1f, 0), 1e9);
  FireImp* side = AddFire(muzzle + Vec2(0, 0.3f), 1e9);
  // A soft stop of a hose that is not on does nothing at all.
  a.StopHose(m, true);
  EXPECT_FALSE(m.HoseOn);
  EXPECT_EQ(m.Stream, nullptr);
  // A tick with neither a target nor a direction: the line test has nothing to test along.
  m.HoseDir = {};
  a.TickHose(m, nullptr, 0.1f, 0.5f);
  EXPECT_EQ(Hits(near), 0);
  EXPECT_EQ(Hits(side), 0);
  for (const auto& l : {m.Stream, m.StreamCore}) {
    if (!l) continue;
    for (const auto& p : l->Points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  }
}

TEST_F(StreamsTest, AHoseSoaksEveryFireAlongItsLine) {
  Member& m = AddMember({1, 1}, Tool::Hose);
  const Vec2 muzzle = m.Duck.Muzzle();
  FireImp* t = AddFire(muzzle + Vec2(2, 0), 1e9);
  FireImp* behind = AddFire(muzzle + Vec2(3.5f, 0.1f), 1e9);
  FireImp* back = AddFire(muzzle + Vec2(-1, 0), 1e9);
  FireImp* off = AddFire(muzzle + Vec2(2, 2), 1e9);
  m.HoseDir = {1, 0};
  Time::Advance(0.3);  // the sway is about zero at this clock for no seed
  m.SortSeed = -2.6f * 0.3f;
  a.TickHose(m, t, 0.1f, 0.05f);
  EXPECT_EQ(Hits(t), 1);
  EXPECT_EQ(Hits(behind), 1);
  EXPECT_EQ(Hits(back), 0);
  EXPECT_EQ(Hits(off), 0);
}

TEST_F(StreamsTest, AnExtinguisherReachesEightDegreesPastItsDrawnCone) {
  Member& m = AddMember({1, 5}, Tool::Extinguisher);
  const Vec2 muzzle = m.Duck.Muzzle();
  const float spread = 26;  // major 0
  const float range = Tools::Get(Tool::Extinguisher).Range + 0.6f;
  FireImp* t = AddFire(muzzle + Vec2(1, 0), 1e9);
  struct Case {
    float deg, dist;
    bool hit;
  } cases[] = {{spread + 7, 1, true},     {spread + 9, 1, false},  {-(spread + 7), 1, true},
               {-(spread + 9), 1, false}, {0, range - 0.05f, true}, {0, range + 0.05f, false}};
  std::vector<FireImp*> fires;
  for (const auto& c : cases) {
    const float r = c.deg * Deg2Rad;
    fires.push_back(AddFire(muzzle + Vec2(std::cos(r), std::sin(r)) * c.dist, 1e9));
  }
  const float interval = Interval(m);
  a.TickExt(m, t, interval, interval * 0.5f);  // one tick: the timer starts due
  EXPECT_TRUE(m.ExtOn);
  EXPECT_EQ(Hits(t), 1);
  for (size_t i = 0; i < fires.size(); ++i) {
    SCOPED_TRACE(cases[i].deg);
    SCOPED_TRACE(cases[i].dist);
    EXPECT_EQ(Hits(fires[i]), cases[i].hit ? 1 : 0);
  }
}

TEST_F(StreamsTest, SprinklerRingsComeEveryHundredthsOfSecondsWhateverTheSpraySpeed) {
  Member& m = AddMember({5, 5}, Tool::Sprinkler);
  m.Tier = 13;  // major 4: rings of four
  const float interval = Interval(m);
  a.TickSprinkler(m, interval, 0.015f);
  a.ClearShots();
  const double d = game.ShotDamage(Tool::Sprinkler, m.Tier);
  for (float fast : {1.f, 3.f}) {
    SCOPED_TRACE(fast);
    for (int frame = 0; frame < 5; ++frame) {
      a.TickSprinkler(m, interval / fast, 0.03f);
      EXPECT_EQ(Droplets(), 4 * (frame + 1));
    }
    // A faster spray makes each droplet stronger, not more numerous.
    for (const auto& s : a.ShotPool())
      if (s.Active) {
        EXPECT_NEAR(s.Dmg, d * 0.09 / (4 * double(interval / fast)), 1e-9 * s.Dmg);
      }
    a.ClearShots();
  }
  // A long frame pays at most six rings.
  a.TickSprinkler(m, interval, 1.f / 3);
  EXPECT_EQ(Droplets(), 24);
}

TEST_F(StreamsTest, ADroneRainsOnEveryFireNearItsTarget) {
  Member& m = AddMember({1, 1}, Tool::Drone);
  const float r = 1.25f;  // major 0
  FireImp* t = AddFire({5, 5}, 1e9);
  FireImp* under = AddFire({5, 5}, 1e9);  // overlapping the target
  FireImp* in = AddFire({5, 5 + r - 0.02f}, 1e9);
  FireImp* out = AddFire({5 + r + 0.02f, 5}, 1e9);
  const float interval = Interval(m);
  a.TickDrone(m, t, interval, interval * 0.5f);
  EXPECT_EQ(Hits(t), 1);
  EXPECT_EQ(Hits(under), 1);
  EXPECT_EQ(Hits(in), 1);
  EXPECT_EQ(Hits(out), 0);
  // A long frame pays at most six ticks; nothing without a target.
  a.TickDrone(m, t, interval, 20 * interval);
  EXPECT_EQ(Hits(t), 7);
  a.TickDrone(m, nullptr, interval, 20 * interval);
  EXPECT_EQ(Hits(t), 7);
}

TEST_F(StreamsTest, TheDroneFliesToItsFireAndBackBehindTheDuck) {
  Member& m = AddMember({2, 2}, Tool::Drone);
  FireImp* t = AddFire({8, 6}, 1e9);
  a.TickDrones(1.f / 60);
  ASSERT_NE(m.Drone, nullptr);
  Node* drone = m.Drone;
  a.TickDrone(m, t, Interval(m), 1.f / 60);
  for (int i = 0; i < 60; ++i) {
    Time::Advance(1.0 / 60);
    a.TickDrones(1.f / 60);
    if (i % 10 == 0) a.TickDrone(m, t, Interval(m), 1.f / 60);
  }
  EXPECT_LT(Vec2::Distance(m.DronePos, t->Pos + Vec2(0, 1.7f)), 0.5f);
  for (int i = 0; i < 120; ++i) {
    Time::Advance(1.0 / 60);
    a.TickDrones(1.f / 60);
  }
  EXPECT_LT(Vec2::Distance(m.DronePos, m.Pos + Vec2(-0.3f * m.Duck.Facing(), 1.75f)), 0.05f);
  EXPECT_EQ(m.Drone, drone);  // one node for the member's whole time with the drone
  game.SetTool(m, Tool::Cup);
  a.TickDrones(1.f / 60);
  EXPECT_EQ(m.Drone, nullptr);
  EXPECT_TRUE(drone->Destroyed());
}

TEST_F(StreamsTest, AFoamPatchTicksThirteenTimesThenFadesAndGoes) {
  FireImp* f = AddFire({5, 5}, 1e9);
  a.EmitTool() = Tool::Foam;
  Shot& s = a.NewShot(ShotMode::Arc, {5, 5}, Color::White(), 0.3f, 7);
  a.Lob(s, {5, 5}, {5, 5}, 1.f / 60, -12);
  s.Radius = 1.2f;
  a.TickShots(1.f / 60);  // lands, and the patch ticks at once
  ASSERT_EQ(a.Patches().size(), 1u);
  const Patch& p = a.Patches()[0];
  EXPECT_EQ(Hits(f), 1);
  for (int i = 0; i < 200; ++i) {  // 3.35 s more
    Time::Advance(1.0 / 60);
    a.TickShots(1.f / 60);
  }
  EXPECT_EQ(Hits(f), 13);  // ticks at 0, 0.25, ... 3.0
  EXPECT_TRUE(p.Active);
  const SpriteRenderer* bubble = p.Bubbles[0]->Sprite();
  EXPECT_LT(bubble->Tint.a, 0.9f * 0.7f);  // fading
  for (int i = 0; i < 18; ++i) {
    Time::Advance(1.0 / 60);
    a.TickShots(1.f / 60);
  }
  EXPECT_FALSE(p.Active);
  EXPECT_FALSE(p.Tr->ActiveSelf());
  EXPECT_EQ(Hits(f), 13);
}

TEST_F(StreamsTest, ToolSoundsAreThrottledPerMember) {
  Member& m1 = AddMember({1, 1});
  Member& m2 = AddMember({2, 1});
  for (int i = 0; i < 4; ++i) Time::Advance(0.25);  // game time steps at most a third of a second
  a.ToolSfx(m1, Sfx::GunPew, 1, 0.1f);
  EXPECT_FLOAT_EQ(m1.LastSfx, 1);
  Time::Advance(0.05);
  a.ToolSfx(m1, Sfx::GunPew, 1, 0.1f);
  a.ToolSfx(m2, Sfx::GunPew, 1, 0.1f);
  EXPECT_FLOAT_EQ(m1.LastSfx, 1);
  EXPECT_FLOAT_EQ(m2.LastSfx, 1.05f);
  Time::Advance(0.06);
  a.ToolSfx(m1, Sfx::GunPew, 1, 0.1f);
  EXPECT_FLOAT_EQ(m1.LastSfx, 1.11f);
}

TEST_F(StreamsTest, TheCannonChargeOrbGrowsAndHidesWhenItFires) {
  Member& m = AddMember({1, 1}, Tool::Cannon);
  FireImp* t = AddFire({5, 1}, 1e9);
  const float interval = Interval(m);
  m.ShotCd = interval;
  Work(m, t, 0.05f * interval);
  ASSERT_NE(m.Orb, nullptr);
  EXPECT_TRUE(m.Orb->Owner()->ActiveSelf());
  const float early = m.Orb->Owner()->LossyScale().x;
  Work(m, t, 0.8f * interval);
  EXPECT_GT(m.Orb->Owner()->LossyScale().x, 2 * early);
  Work(m, t, 0.5f * interval);  // fires
  EXPECT_FALSE(m.Orb->Owner()->ActiveSelf());
}

}  // namespace
}  // namespace sb
