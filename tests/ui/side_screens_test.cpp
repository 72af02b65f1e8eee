/*
 * Presses the menu, result and retreat buttons of the three side missions and checks the game
 * state and raised commands that follow. Each test runs one loop over a table whose references and
 * lambdas reach the same game, so the loop body never needs to know which mission it is testing.
 * State therefore carries over from case to case, and the loops reset whatever would block or
 * falsify the next one.
 */
#include <functional>

#include "platform/os.h"
#include "ui/ui_fixture.h"

namespace sb {
namespace {

// Canvas points of the side-mission screens' buttons on a 1080 x 1920 screen (vw 1080).
constexpr Vec2 TrainStart{305, 1054}, TrainLater{775, 1054}, TrainClose{969, 543};
constexpr Vec2 ForestStart{305, 1056}, ForestLater{775, 1056};
constexpr Vec2 DefendStart{305, 1036}, DefendLater{775, 1036};
// The defence result's claim button sits 40 units higher than the one the training and forest
// results share.
constexpr Vec2 ResultClaim{305, 951}, ResultAdvert{775, 951}, DefendClaim{305, 911};
constexpr Vec2 Retreat{925, 407}, ForestRetreat{925, 441};

class SideScreensTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Today's counters: the tickets a test sets are the ones the day holds.
    a.TrainDay() = a.ForestDay() = a.DefendDay() = Os::LocalDayStamp();
  }
  // Floor contents and wilds go while the world pointer is still set; the base fixture is torn
  // down last.
  void TearDown() override {
    a.ClearFloorContents();
    a.Wilds().clear();
    a.WorldPtr() = nullptr;
    UiTest::TearDown();
  }
};

TEST_F(SideScreensTest, EachMenuStartsItsMissionOrClosesAndWaitsForOtherModes) {
  struct Case {
    const char* Name;
    // A reference into the game, so writing through a const Case still opens or closes the real
    // menu.
    bool& Menu;
    MissionKind Kind;
    Vec2 Start, Later;
    std::function<void()> Busy;  // keeps the start grey
  } cases[] = {
      {"training", a.TrainMenu(), MissionKind::Training, TrainStart, TrainLater, [&] { a.Boss() = true; }},
      {"training without a ticket", a.TrainMenu(), MissionKind::Training, TrainStart, TrainLater,
       [&] { a.TrainTickets() = 0; }},
      {"forest", a.ForestMenu(), MissionKind::Forest, ForestStart, ForestLater, [&] { a.Train() = true; }},
      {"defence", a.DefendMenu(), MissionKind::Defend, DefendStart, DefendLater, [&] { a.Forest() = true; }},
      {"defence without a try", a.DefendMenu(), MissionKind::Defend, DefendStart, DefendLater,
       [&] { a.DefendTickets() = 0; }},
  };
  for (const Case& c : cases) {
    const auto requested = [&] { return WasRaised(CommandKind::StartMission, int(c.Kind)); };
    // Two cases may share a mission kind, so an earlier case's request must not count for this
    // one.
    Raised.clear();
    c.Menu = true;
    c.Busy();
    Tap(c.Start);
    EXPECT_TRUE(c.Menu) << c.Name << ": a grey start does nothing";
    EXPECT_FALSE(requested()) << c.Name;
    // Lifts every block a Busy can set, so the second tap at the same point differs from the first
    // only in that.
    a.Boss() = a.Train() = a.Forest() = false;
    a.TrainTickets() = 2;
    a.DefendTickets() = 3;
    Tap(c.Start);
    EXPECT_FALSE(c.Menu) << c.Name;
    EXPECT_TRUE(requested()) << c.Name;
    // The start just raised would otherwise make the check after Later fail.
    Raised.clear();
    c.Menu = true;
    Tap(c.Later);
    EXPECT_FALSE(c.Menu) << c.Name;
    EXPECT_FALSE(requested()) << c.Name;
  }
  a.TrainMenu() = true;
  Tap(TrainClose);
  EXPECT_FALSE(a.TrainMenu());
}

TEST_F(SideScreensTest, EveryResultIsClaimedOnceOrTripled) {
  struct Case {
    const char* Name;
    std::function<void()> Show;
    std::function<bool()> Shown;
    Vec2 Press;
    int Mult;
  } cases[] = {
      {"training", [&] { a.TrainResultKills() = 29; }, [&] { return a.TrainResultKills() >= 0; }, ResultClaim,
       1},
      {"training tripled", [&] { a.TrainResultKills() = 29; }, [&] { return a.TrainResultKills() >= 0; },
       ResultAdvert, 3},
      {"forest won", [&] { a.ForestResult() = 1; }, [&] { return a.ForestResult() != 0; }, ResultClaim, 1},
      {"forest lost", [&] { a.ForestResult() = 2; }, [&] { return a.ForestResult() != 0; }, ResultAdvert, 3},
      {"defence", [&] { a.DefendResult() = 2; }, [&] { return a.DefendResult() != 0; }, DefendClaim, 1},
  };
  for (const Case& c : cases) {
    // With 2 gems and 9 acorns pending, a plain claim leaves 2 gems and 9 snacks, a tripled one 6
    // and 27.
    a.PendGems() = 2;  // what 29 targets pay
    a.PendAcorns() = 9;
    a.Gems() = a.Snacks() = 0;
    c.Show();
    Repaint();
    ASSERT_TRUE(a.PopupOpen()) << c.Name;
    Tap(c.Press);
    EXPECT_FALSE(c.Shown()) << c.Name;
    EXPECT_FALSE(a.PopupOpen()) << c.Name;
    EXPECT_DOUBLE_EQ(a.Gems(), 2 * c.Mult) << c.Name;
    EXPECT_DOUBLE_EQ(a.Snacks(), 9 * c.Mult) << c.Name;
    // Nothing stays pending, so the same reward cannot be paid again.
    EXPECT_DOUBLE_EQ(a.PendGems() + a.PendAcorns(), 0) << c.Name;
  }
}

TEST_F(SideScreensTest, RetreatEndsEachMissionButNotBehindTheLoadingScreen) {
  a.WorldPtr() = &_world;
  struct Case {
    const char* Name;
    std::function<void()> Start;
    std::function<bool()> Running;
    Vec2 Press;
    std::function<bool()> Result;
  } cases[] = {
      {"training", [&] { a.StartTraining(); }, [&] { return a.Train(); }, Retreat,
       [&] { return a.TrainResultKills() == 0; }},
      {"forest", [&] { a.StartForest(); }, [&] { return a.Forest(); }, ForestRetreat,
       [&] { return a.ForestResult() == 2; }},
      {"defence", [&] { a.StartDefend(); }, [&] { return a.Defend(); }, Retreat,
       [&] { return a.DefendResult() == 2; }},
  };
  for (const Case& c : cases) {
    // Zeroed first, so the assertion below proves that this start raised the loading screen.
    a.LoadT() = 0;
    c.Start();
    ASSERT_TRUE(c.Running()) << c.Name;
    ASSERT_GT(a.LoadT(), 0);
    Tap(c.Press);
    EXPECT_TRUE(c.Running()) << c.Name << ": refused while the loading screen covers it";
    // Ends the loading by hand; the same tap must now go through.
    a.LoadT() = 0;
    Tap(c.Press);
    EXPECT_FALSE(c.Running()) << c.Name;
    EXPECT_TRUE(c.Result()) << c.Name;
    // Training uses -1 for no result because 0 kills is a real one, as a retreat right after the
    // start shows; the other two use 0.
    a.TrainResultKills() = -1;
    a.ForestResult() = a.DefendResult() = 0;
  }
}

}  // namespace
}  // namespace sb
