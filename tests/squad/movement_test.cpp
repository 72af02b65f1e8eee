/*
 * Checks how squad members pick fires, walk, keep apart, steer round furniture and follow the
 * joystick, and how the stuck watchdog steps in. Each test sets up a bare game, places members or
 * fires by hand where it needs them, runs single steps through the accessor and reads the state
 * back. Targets are handles, looked up with FireAt, which gives null once a target has been
 * dropped. Joystick events need a second stage: TickRallyInput takes the event, and RunCommands
 * then applies the steering or rally.
 */
#include <cmath>

#include "squad/squad_fixture.h"

namespace sb {
namespace {

TEST_F(SquadTest, AFourthMemberDoesNothing) {
  // The squad is full at three, so the fourth call is ignored. Node names count from 1 and sort
  // offsets from 0, which makes the last member Duck3 with offset 2.
  for (int i = 0; i < 4; ++i) game.AddMember(false);
  ASSERT_EQ(a.Squad().size(), 3u);
  EXPECT_EQ(a.Squad()[2].DuckNode->Name, "Duck3");
  EXPECT_TRUE(a.Squad()[2].Duck.Built());
  EXPECT_EQ(a.Squad()[2].Duck.SortOffset, 2);
  for (const auto& m : a.Squad()) {
    EXPECT_GE(m.SortSeed, 0);
    EXPECT_LE(m.SortSeed, 10);
  }
}

// The two limits differ on purpose: a chase starts past Range and ends at Range - 0.25. With one
// shared limit a member at the edge could flip between walking and standing from frame to frame.
TEST_F(SquadTest, ChaseStartsBeyondRangeAndStopsQuarterInside) {
  Member& m = AddMember({0, 2});
  const float range = m.Info().Range;
  FireImp* f = AddFire({range, 2});
  a.TickSquad(0.01f);
  EXPECT_EQ(game.FireAt(m.Target), f);
  EXPECT_FALSE(m.Chasing);
  EXPECT_FALSE(m.Moving);
  EXPECT_EQ(m.Pos, Vec2(0, 2));  // exactly at Range: stands and works

  a.FireList().Move(*f, {range + 0.05f, 2});
  a.TickSquad(0.01f);
  EXPECT_TRUE(m.Chasing);
  EXPECT_TRUE(m.Moving);
  EXPECT_GT(m.Pos.x, 0);

  // Inside Range but not yet Range - 0.25: keeps walking.
  m.Pos = {f->Pos.x - (range - 0.2f), 2};
  a.TickSquad(0.01f);
  EXPECT_TRUE(m.Chasing);
  EXPECT_TRUE(m.Moving);

  m.Pos = {f->Pos.x - (range - 0.3f), 2};
  // At Range - 0.3 the chase ends within this tick, before any step is taken, so the position can
  // be compared exactly.
  const Vec2 before = m.Pos;
  a.TickSquad(0.01f);
  EXPECT_FALSE(m.Chasing);
  EXPECT_FALSE(m.Moving);
  EXPECT_EQ(m.Pos, before);
}

TEST_F(SquadTest, TwoMembersOnOneSpotArePushedApartHalfEach) {
  Member& m0 = AddMember({5, 5});
  Member& m1 = AddMember({5, 5});
  // Members on one spot have no line between them, so Separate must choose a direction itself. The
  // checks therefore measure distances, not coordinates.
  a.Separate();
  EXPECT_NEAR(Vec2::Distance(m0.Pos, {5, 5}), 0.425f, 1e-5f);
  EXPECT_NEAR(Vec2::Distance(m1.Pos, {5, 5}), 0.425f, 1e-5f);
  EXPECT_NEAR(Vec2::Distance(m0.Pos, m1.Pos), 0.85f, 1e-5f);

  // Overlapping pairs move apart along their line, by half the overlap each.
  m0.Pos = {1, 1};
  m1.Pos = {1.45f, 1};
  a.Separate();
  // The wanted gap is 0.85 and the pair stands 0.45 apart, so the overlap is 0.4 and each moves
  // 0.2: 1 to 0.8, and 1.45 to 1.65.
  EXPECT_NEAR(m0.Pos.x, 0.8f, 1e-5f);
  EXPECT_NEAR(m1.Pos.x, 1.65f, 1e-5f);
  EXPECT_FLOAT_EQ(m0.Pos.y, 1);
}

TEST_F(SquadTest, SteerTurnsAroundABlockerAndWalksOnWhenBoxedIn) {
  Room& room = MakeRoom({{6, 4.8f, 1, 0.4f}});
  Member& m = AddMember({5.5f, 5});
  const Vec2 d = a.Steer(m, {3, 0}, 0.016f);
  EXPECT_NEAR(d.Magnitude(), 1, 1e-5f);
  // Straight on, the point 0.9 ahead is (6.4, 5), inside the block. At 45 degrees it is (6.14,
  // 5.64) or (6.14, 4.36), about 0.44 clear of the edge and so more than the 0.28 radius.
  EXPECT_FALSE(room.Blocked(m.Pos + d * 0.9f, 0.28f));
  EXPECT_NEAR(std::fabs(d.y), std::sqrt(0.5f), 1e-4f);  // the first free turn is 45 degrees
  // The block is symmetric about y = 5, so either side is a valid answer; Side must only agree
  // with the turn taken.
  EXPECT_EQ(m.Side, d.y > 0 ? 1.f : -1.f);
  EXPECT_FLOAT_EQ(m.SideT, 0.6f);

  // Every probe blocked: the straight direction comes back unchanged.
  room.Blocks = {{0, 0, 13, 15}};
  EXPECT_EQ(a.Steer(m, {0, 2}, 0.016f), Vec2(0, 1));
  // A zero offset is no direction, never NaN.
  EXPECT_EQ(a.Steer(m, {0.0005f, 0}, 0.016f), Vec2());
}

TEST_F(SquadTest, WalkingIntoABlockerIsPushedBackOut) {
  Room& room = MakeRoom({{4, 0, 1, 15}});  // a wall the duck cannot get around
  Member& m = AddMember({3.4f, 5});
  AddFire({9, 5});
  for (int i = 0; i < 30; ++i) a.TickSquad(0.05f);
  EXPECT_FALSE(room.Blocked(m.Pos, 0.29f));
  // NaN compares false with everything, so a broken position could pass the Blocked check. It is
  // tested separately.
  EXPECT_TRUE(std::isfinite(m.Pos.x) && std::isfinite(m.Pos.y));
}

TEST_F(SquadTest, JoystickFlicksBelowAFifthOfTheThrowDoNothing) {
  Member& m = AddMember({5, 5});
  FireImp* f = AddFire({5, 9});
  m.Target = f->Handle;
  struct Case {
    float drag;  // interface units to the right
    bool drives;
  } cases[] = {{0.19f * Game::JoyR, false}, {0.1f * Game::JoyR, false}, {0.25f * Game::JoyR, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drag);
    // A driven case starts a rally and drops the target, so both are put back before each case.
    a.RallyT() = 0;
    m.Target = f->Handle;
    Event ev;
    ev.Type = EventType::MouseDown;
    ev.ScreenPosition = {500, 900};
    game.TickRallyInput(ev, 1080, 1920);
    ASSERT_TRUE(a.JoyOn());
    ev.Type = EventType::MouseDrag;
    ev.ScreenPosition = {500 + c.drag, 900};
    game.TickRallyInput(ev, 1080, 1920);
    a.RunCommands();  // the frame's Step takes the pad's Steer
    EXPECT_EQ(game.JoyActive(), c.drives);
    ev.Type = EventType::MouseUp;
    game.TickRallyInput(ev, 1080, 1920);
    a.RunCommands();  // and the release's Rally, or the let-go
    EXPECT_FALSE(game.JoyActive());
    EXPECT_FALSE(a.JoyOn());
    EXPECT_FLOAT_EQ(a.JoyFade(), 0.25f);
    EXPECT_EQ(a.RallyT() > 0, c.drives);
    // Driving takes the member off its fire; a drag under the threshold must leave the target
    // alone.
    EXPECT_EQ(game.FireAt(m.Target) == nullptr, c.drives);
    if (c.drives) {
      EXPECT_EQ(a.RallyDir(), Vec2(1, 0));
    }
  }
}

TEST_F(SquadTest, JoystickPressOnlyInTheMiddleAndDragClipsToTheThrow) {
  Event ev;
  ev.Type = EventType::MouseDown;
  // With a screen height of 1920, presses at 200 and 260 near the top and at 1440 and 1700 near
  // the bottom are refused, while 800 is accepted.
  for (float y : {200.f, 260.f, 1920.f - 480.f, 1700.f}) {
    ev.ScreenPosition = {300, y};
    game.TickRallyInput(ev, 1080, 1920);
    EXPECT_FALSE(a.JoyOn()) << y;
  }
  ev.ScreenPosition = {300, 800};
  game.TickRallyInput(ev, 1080, 1920);
  ASSERT_TRUE(a.JoyOn());
  ev.Type = EventType::MouseDrag;
  // The band limits where a press may start, not where a drag may go: this one ends at y 200,
  // where a press was refused.
  ev.ScreenPosition = {300, 800 - 600};  // far up the screen: world up, clipped to 1
  game.TickRallyInput(ev, 1080, 1920);
  EXPECT_NEAR(a.JoyVec().x, 0, 1e-6f);
  EXPECT_NEAR(a.JoyVec().y, 1, 1e-6f);
  // An open panel lets go of a running joystick.
  a.BagOpen() = true;
  // The event is still the old drag, so it is the open panel that ends the joystick, not a
  // release.
  game.TickRallyInput(ev, 1080, 1920);
  EXPECT_FALSE(a.JoyOn());
}

TEST_F(SquadTest, JoystickDrivesTheLeaderAndFollowersKeepFormation) {
  MakeRoom();
  Member& lead = AddMember({6, 6});
  Member& right = AddMember({6, 4});
  // The command carries its direction as whole millionths: x is 0 and y is 1, straight up.
  game.Raise({CommandKind::Steer, 0, ToMillionths(1)});
  a.RunCommands();
  a.TickSquad(0.1f);
  EXPECT_TRUE(lead.Moving);
  EXPECT_NEAR(lead.Pos.y - 6, game.WalkSpeed() * 0.1f, 1e-4f);
  EXPECT_FALSE(lead.Chasing);
  // Member 1 heads for behind-right of the leader: (lead.x + 0.8, lead.y - 0.9).
  EXPECT_TRUE(right.Moving);
  // The follower starts at x 6 and its place is near x 6.8. Merely copying the leader's upward
  // walk would leave x unchanged.
  EXPECT_GT(right.Pos.x, 6);
}

TEST_F(SquadTest, ReplayDoublesWalkingSpeedAndFireRate) {
  Member& m = AddMember({2, 2});
  AddFire({2, 12});
  a.TickSquad(0.1f);
  const float normal = m.Pos.y - 2;
  const float normalRate = game.SpraySpeedRaw();
  EXPECT_NEAR(normal, Config::RunSpeed * 0.1f, 1e-4f);

  a.Stage() = 5;
  a.BestStage() = 9;
  ASSERT_TRUE(game.Replay());
  // Pos and LastPos go back together, as in AddMember, so both measured ticks start from the same
  // state.
  m.Pos = m.LastPos = {2, 2};
  a.TickSquad(0.1f);
  EXPECT_NEAR(m.Pos.y - 2, 2 * normal, 1e-4f);
  EXPECT_FLOAT_EQ(game.SpraySpeedRaw(), 2 * normalRate);
}

TEST_F(SquadTest, WatchdogMovesAt20AndPutsOutAt35) {
  MakeRoom({{2, 8, 3, 3}});
  Member& m = AddMember({6, 2});
  FireImp* hidden = AddFire({3.5f, 9.5f});  // inside the furniture: no duck gets there
  FireImp* open = AddFire({10, 10});
  m.Target = open->Handle;
    // The clock stands still in this test. Moving LastKillT back sets the waiting time instead.
    const double now = Time::Now();

  a.LastKillT() = now - 19.9;
  a.TickStuck();
  EXPECT_EQ(a.StuckStep(), 0);

  a.LastKillT() = now - 20.5;
  a.TickStuck();
  EXPECT_EQ(a.StuckStep(), 1);
  EXPECT_TRUE(game.CurrentRoom()->Nav->Reachable(hidden->Pos));
  EXPECT_EQ(open->Pos, Vec2(10, 10));
  // The open fire was reachable and stays where it is, yet the member's target on it is dropped
  // too, so the member has to choose afresh.
  EXPECT_EQ(game.FireAt(m.Target), nullptr);
  EXPECT_TRUE(hidden->Alive && open->Alive);

  a.LastKillT() = now - 35.5;
  a.TickStuck();
  EXPECT_FALSE(hidden->Alive);
  EXPECT_FALSE(open->Alive);
  EXPECT_EQ(a.StuckStep(), 0);  // the kills re-arm it
  EXPECT_EQ(game.CurrentState(), Game::State::FloorClear);
}

TEST_F(SquadTest, WatchdogRestsOutsideNormalPlay) {
  MakeRoom();
  AddFire({3, 3});
  Time::Advance(50);
  a.Boss() = true;
  a.LastKillT() = 0;
  a.TickStuck();
  // During a boss the watchdog moves its start time up to now instead of counting, so none of that
  // time counts towards the 20 seconds afterwards.
  EXPECT_EQ(a.LastKillT(), Time::Now());
  EXPECT_EQ(a.StuckStep(), 0);
}

TEST_F(SquadTest, ARemovedTargetIsDroppedMidWalk) {
  Member& m = AddMember({1, 1});
  AddFire({9, 9});
  AddFire({12, 12});
  a.TickSquad(0.1f);
  ASSERT_EQ(game.FireAt(m.Target), a.FireList()[0].get());
  ASSERT_TRUE(m.Chasing);
  a.SetBossFire(a.FireList()[0].get());
  a.RemoveFire(0);
  // The removed fire is gone, so the old pointers are only compared with null. Index 0 now holds
  // the fire from (12, 12).
  EXPECT_EQ(game.FireAt(m.Target), nullptr);
  EXPECT_EQ(a.BossFire(), nullptr);
  a.TickSquad(0.1f);  // re-picks the fire that is left
  EXPECT_EQ(game.FireAt(m.Target), a.FireList()[0].get());
}

TEST_F(SquadTest, ANewFloorWhileMembersAimLeavesNoTarget) {
  for (int i = 0; i < 3; ++i) AddMember({1.f + float(i), 1});
  for (int i = 0; i < 5; ++i) AddFire({2.f + float(i), 2});
  a.TickSquad(0.1f);
  for (const auto& m : a.Squad()) ASSERT_NE(game.FireAt(m.Target), nullptr);
  a.StartFloor(1);
  EXPECT_TRUE(a.FireList().empty());
  for (const auto& m : a.Squad()) EXPECT_EQ(game.FireAt(m.Target), nullptr);
  // A tick with an empty fire list must cope with having nothing to pick.
  a.TickSquad(0.1f);
  for (const auto& m : a.Squad()) EXPECT_EQ(game.FireAt(m.Target), nullptr);
}

}  // namespace
}  // namespace sb

#include "alloc_count.h"

namespace sb {
namespace {

TEST_F(SquadTest, TheWarmSquadStepAllocatesNothing) {
  if (!test_support::AllocCount::Available()) GTEST_SKIP() << "allocation counting needs the sanitizer build";
  MakeRoom({{4, 6, 2, 1}, {8, 9, 1, 2}});
  AddMember({2, 1}, Tool::WaterGun);
  AddMember({3, 1}, Tool::Hose);
  AddMember({4, 1}, Tool::Balloon);
  for (int i = 0; i < 120; ++i) AddFire({0.7f + float(i % 12), 3 + float(i / 12)});
  // These 240 frames, 4 seconds, let pools and buffers grow to their working size before counting
  // starts.
  for (int i = 0; i < 240; ++i) {
    Time::Advance(1.0 / 60);
    a.TickSquad(1.f / 60);
    a.TickShots(1.f / 60);
  }
  test_support::AllocCount count;
  // A counter that registers nothing would also report zero, so it has to prove itself first.
  ASSERT_TRUE(count.Sees());
  for (int i = 0; i < 120; ++i) {
    Time::Advance(1.0 / 60);
    a.TickSquad(1.f / 60);
    a.TickShots(1.f / 60);
  }
  EXPECT_EQ(count.Allocations(), 0);
}

}  // namespace
}  // namespace sb
