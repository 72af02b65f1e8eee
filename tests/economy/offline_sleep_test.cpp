// Time away and the sleep screen: the offer bought as card levels cheapest first, the
// catch-up and the members it brings, the idle timer and what blocks sleep, the clock
// text, and the wake slider pressed through whole interface passes.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "base/config.h"
#include "base/themes.h"
#include "platform/host.h"
#include "ui/ui_fixture.h"

namespace sb {
namespace {

class OfflineTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    a.Fresh() = true;
    a.WorldPtr() = &_world;
  }
  // An independent walk of the purchase: the lowest price next, the first card on a tie.
  static std::array<int, 3> Cheapest(std::array<int, 3> lv, double& coins) {
    for (;;) {
      size_t pick = 0;
      for (size_t i = 1; i < 3; ++i)
        if (lv[i] < lv[pick]) pick = i;  // the price grows with the level alone
      if (coins < Config::CardCost(lv[pick])) return lv;
      coins -= Config::CardCost(lv[pick]);
      ++lv[pick];
    }
  }
};

TEST_F(OfflineTest, AThousandCoinsBuyLevelsCheapestFirstAndTheRestFliesIn) {
  a.CardLv() = {0, 0, 0};
  a.Coins() = 0;
  a.OfflineReward() = 1000;
  double left = 1000;
  const std::array<int, 3> want = Cheapest({0, 0, 0}, left);
  EXPECT_EQ(game.OfflineLevels(1000), want);
  EXPECT_EQ(a.CardLv(), (std::array<int, 3>{0, 0, 0}));  // a preview changes nothing
  ASSERT_GT(want[0], 0);
  ASSERT_LT(left, Config::CardCost(std::min({want[0], want[1], want[2]})));

  game.ClaimOffline(1);
  EXPECT_EQ(a.CardLv(), want);
  EXPECT_NEAR(a.Coins(), left, 1e-9);  // without sprites the rest is credited at once
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(a.Punch()[i], want[i] > 0 ? 1.f : 0.f);
  EXPECT_FALSE(game.HasOffline());
  EXPECT_EQ(a.LogLines("offline"), 1);
  game.ClaimOffline(1);  // paid once
  EXPECT_EQ(a.LogLines("offline"), 1);
}

TEST_F(OfflineTest, TheX2ClaimBuysForTwiceTheOfferWhileThePreviewShowsX1) {
  a.CardLv() = {3, 5, 4};
  a.OfflineReward() = 2500;
  // Both previews start from the current levels, so they have to be taken before the claim raises
  // them.
  const std::array<int, 3> once = game.OfflineLevels(2500), twice = game.OfflineLevels(5000);
  ASSERT_NE(once, twice);
  EXPECT_EQ(game.OfflineLevels(a.OfflineReward()), once);  // what the panel shows
  game.ClaimOffline(2);
  EXPECT_EQ(a.CardLv(), twice);
}

TEST_F(OfflineTest, NothingThatIsNotANumberBuysALevel) {
  // A NaN compares false with any price, so a purchase loop that stops on "too few coins" would
  // not stop on it. The result is the levels reached, not the levels gained, so no purchase means
  // the present levels.
  EXPECT_EQ(game.OfflineLevels(std::numeric_limits<double>::quiet_NaN()), a.CardLv());
  EXPECT_EQ(game.OfflineLevels(-5), a.CardLv());
  EXPECT_EQ(game.OfflineLevels(0), a.CardLv());
}

TEST_F(OfflineTest, TheCatchUpQueuesOnlyTheMembersTheSquadLacks) {
  // A join counts when its stage lies from From up to but not including To, and when the squad
  // lacks that very member. The join after 3 brings the second duck and the one after 5 the third,
  // so 2 to 4 with two ducks gives none although a place is still free.
  struct Case {
    const char* Name;
    int From, To, Squad, Want;
  } cases[] = {
      {"2 to 7, one duck: after stages 3 and 5", 2, 7, 1, 2},
      {"4 to 7, two ducks: after stage 5", 4, 7, 2, 1},
      {"2 to 7, a full squad after a move: none", 2, 7, 3, 0},
      {"2 to 4, two ducks from the best stage: none", 2, 4, 2, 0},
      {"2 to 4, one duck: after stage 3", 2, 4, 1, 1},
      {"2 to 7, two ducks: only the third", 2, 7, 2, 1},
      {"5 to 6, one duck: the join at 5 only, not the one at 3", 5, 6, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    a.Squad().resize(size_t(c.Squad));
    a.PendingJoins() = 0;
    EXPECT_EQ(a.OfflineJoins(c.From, c.To), c.Want);
  }
}

TEST_F(OfflineTest, TheCatchUpClimbsToItsStageWithoutRaisingTheBest) {
  a.Stage() = 2;
  a.BestStage() = 12;
  a.Squad().resize(1);
  a.PendingJoins() = 0;
  a.OfflineFrom() = 2;
  a.OfflineTo() = 12;
  // The claim arrives in the middle of a climb and has to end it: the state must be back to
  // Playing at the new stage.
  a.FlowState() = Game::State::Climbing;
  game.ClaimOffline(1);
  EXPECT_EQ(a.Stage(), 12);
  EXPECT_EQ(a.BestStage(), 12);
  EXPECT_EQ(a.ChapterNo(), Themes::ChapterOf(12));
  EXPECT_EQ(a.FloorIndex(), Themes::FloorOf(12));
  EXPECT_EQ(a.FlowState(), Game::State::Playing);
  EXPECT_EQ(a.Fade(), 1.f);
  EXPECT_EQ(a.PendingJoins(), 2);
  EXPECT_FALSE(game.HasOffline());
}

TEST_F(OfflineTest, TheBestStageLineShowsWhenTheCatchUpReachesIt) {
  struct Case {
    int From, To, Best;
    bool Want;
  } cases[] = {{40, 50, 50, true}, {40, 46, 50, false}, {0, 0, 50, false}};
  for (const Case& c : cases) {
    a.OfflineFrom() = c.From;
    a.OfflineTo() = c.To;
    a.BestStage() = c.Best;
    EXPECT_EQ(game.OfflineReachesBest(), c.Want) << c.To;
  }
}

TEST_F(OfflineTest, AClaimDuringASideMissionWaitsForItsEnd) {
  a.Stage() = 4;
  a.BestStage() = 9;
  a.OfflineFrom() = 4;
  a.OfflineTo() = 9;
  a.OfflineReward() = 100;
  a.Boss() = true;
  // The blocked claim must leave offer and stage untouched, so that the same call works once the
  // flag is cleared.
  game.ClaimOffline(1);
  EXPECT_TRUE(game.HasOffline());
  EXPECT_EQ(a.Stage(), 4);
  a.Boss() = false;
  game.ClaimOffline(1);
  EXPECT_EQ(a.Stage(), 9);
}

// --- Sleep --------------------------------------------------------------------------

class SleepTest : public OfflineTest {};

TEST_F(SleepTest, ThreeIdleMinutesPutTheGameToSleepUnlessSomethingBlocksIt) {
  struct Case {
    const char* Name;
    std::function<void()> Set;
    float Idle;
    bool Want;
  } cases[] = {
      {"179 s", [] {}, 179, false},
      {"181 s", [] {}, 181, true},
      {"a panel read in a window", [&] { a.MisOpen() = true; }, 181, false},
      {"an offer waits", [&] { a.OfflineReward() = 5; }, 181, false},
      {"the boss fight", [&] { a.Boss() = true; }, 181, false},
      {"training", [&] { a.Train() = true; }, 181, false},
      {"the forest", [&] { a.Forest() = true; }, 181, false},
      {"the defence", [&] { a.Defend() = true; }, 181, false},
      {"a move runs", [&] { a.PrestT() = 0.2f; }, 181, false},
      {"the loading screen", [&] { a.LoadT() = 0.5f; }, 181, false},
      {"automatic play", [&] { a.Autoplay() = true; }, 181, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Set();
    a.IdleT() = 0;
    a.TickSleep(c.Idle - 1);
    Repaint();  // the interface notes a player reading a panel: the idle clock starts over
    a.TickSleep(1);
    EXPECT_EQ(game.Asleep(), c.Want);
    game.ExitSleep();
    a.MisOpen() = a.Boss() = a.Train() = a.Forest() = a.Defend() = a.Autoplay() = false;
    a.OfflineReward() = 0;
    a.PrestT() = -1;
    a.LoadT() = 0;
  }
}

// A tuned idle time (what the windowed sleep test uses to be quick) is the one waited for.
TEST_F(SleepTest, TheIdleTimeFollowsItsTuning) {
  Config::Tune("SleepAfter=12");
  a.IdleT() = 0;
  a.TickSleep(11.5f);
  EXPECT_FALSE(game.Asleep());
  a.TickSleep(1);
  EXPECT_TRUE(game.Asleep());
}

TEST_F(SleepTest, SleepBlanksTheCameraAndSlowsTheFramesUntilWoken) {
  Camera* cam = a.Cam();
  cam->CullingMask = 0x5;
  cam->ClearMode = CameraClear::Nothing;
  cam->Background = Color(0.2f, 0.3f, 0.4f, 1);
  a.EnterSleep();
  ASSERT_TRUE(game.Asleep());
  EXPECT_EQ(cam->CullingMask, 0u);
  EXPECT_EQ(cam->ClearMode, CameraClear::SolidColor);
  EXPECT_EQ(cam->Background, Color(0, 0, 0, 1));
  EXPECT_EQ(Host::TargetFrameRate(), 20);
  a.TickSleep(75);
  a.SleepGot() = 1234;
  a.SleepKills() = 56;
  a.IdleT() = 99;
  game.ExitSleep();
  EXPECT_FALSE(game.Asleep());
  EXPECT_EQ(a.IdleT(), 0);
  EXPECT_EQ(cam->CullingMask, 0x5u);
  EXPECT_EQ(cam->ClearMode, CameraClear::Nothing);
  EXPECT_EQ(cam->Background, Color(0.2f, 0.3f, 0.4f, 1));
  EXPECT_EQ(Host::TargetFrameRate(), 60);
  EXPECT_NE(game.EventLog().find(",on\n"), std::string::npos);
  EXPECT_NE(game.EventLog().find(",off 75s coins 1234 kills 56\n"), std::string::npos);
  game.ExitSleep();  // awake already: nothing
  EXPECT_EQ(a.LogLines("sleep"), 2);
}

TEST(SleepClockTest, TwoFieldsBelowAnHourThreeAbove) {
  struct Case {
    // Seconds are cut, not rounded, and negative time counts as zero: 3725 is 1 hour, 2 minutes
    // and 5 seconds.
    float T;
    const char* Want;
  } cases[] = {{59.9f, "00:59"},  {3725, "1:02:05"},       {0, "00:00"}, {-3, "00:00"}, {3599.9f, "59:59"},
               {3600, "1:00:00"}, {36000 + 61, "10:01:01"}};
  for (const Case& c : cases) EXPECT_EQ(Game::SleepClock(c.T), c.Want) << c.T;
}

TEST_F(SleepTest, TheSliderWakesPastEightyFivePercentOnReleaseAndNinetyEightAtOnce) {
  // The 1080-unit canvas: a track of 620, centred, the knob 110 with 510 of travel.
  ASSERT_FLOAT_EQ(GameAccess::WakeTravel(1080), 510);
  // Upright the slider stands 260 above the canvas's bottom; on a landscape screen,
  // where the canvas folds, 260 above the screen's.
  for (const Vec2 screen : {Vec2(1080, 1920), Vec2(1280, 720)}) {
    SCOPED_TRACE(screen.x);
    Screen::Set(int(screen.x), int(screen.y));
    // The map depends on the screen size, so it is read after the size is set.
    const Game::CanvasMap m = Map();
    if (screen.x > screen.y) {
      ASSERT_LT(m.Visible(), 1500);  // the case where the canvas folds
    }
    const float travel = GameAccess::WakeTravel(m.Vw);
    // The press point is the knob's centre, 55 in from the track's left end. On the 1080 canvas
    // the track starts at 230, the knob rests at 285 and reaches 795 at full travel.
    const float left = (m.Vw - GameAccess::WakeTrack(m.Vw)) / 2, y = m.Visible() - 260 + 55;
    // Starts asleep, grabs the knob and moves it, but leaves the button down, so each caller
    // decides when the release comes.
    const auto drag = [&](float share) {
      a.EnterSleep();
      Down({left + 55, y});
      Pass(Event::Pointer(EventType::MouseDrag, ToScreen({left + 55 + share * travel, y})));
    };
    drag(0.8f);
    EXPECT_NEAR(a.WakeKnob(), 0.8f * travel, 0.01f);
    Up({left + 55 + 0.8f * travel, y});
    EXPECT_TRUE(game.Asleep());
    EXPECT_EQ(a.WakeKnob(), -1);  // back to the start

    drag(0.9f);
    EXPECT_TRUE(game.Asleep());
    Up({left + 55 + 0.9f * travel, y});
    EXPECT_FALSE(game.Asleep());

    drag(0.99f);
    EXPECT_FALSE(game.Asleep());  // woken without waiting for the release

    // A press beside the knob grabs nothing.
    a.EnterSleep();
    // 300 is well past the knob, which covers the first 110 units, though still on the track.
    Down({left + 300, y});
    Pass(Event::Pointer(EventType::MouseDrag, ToScreen({left + 600, y})));
    Up({left + 600, y});
    EXPECT_TRUE(game.Asleep());
    game.ExitSleep();
  }
}

}  // namespace
}  // namespace sb
