/*
 * Drives the boss fight's menu, result, win and retreat buttons by tapping fixed canvas points,
 * then checks the game state and the commands raised. Panels are opened by setting their state
 * directly, except the menu, which one test opens through its dock entry. Only the retreat test
 * starts a real fight, which needs a world set first.
 */
#include <functional>

#include "base/config.h"
#include "ui/ui_fixture.h"

namespace sb {
namespace {

// Canvas points of the boss screens' buttons on a 1080 x 1920 screen (vw 1080).
constexpr Vec2 MenuClose{989, 351};
constexpr Vec2 MenuStart{540, 1262};
constexpr Vec2 ResultRetry{305, 1051};
constexpr Vec2 ResultBack{775, 1051};
constexpr Vec2 WinClaim{305, 1083};
constexpr Vec2 WinAdvert{775, 1083};
constexpr Vec2 Retreat{925, 390};

class BossScreensTest : public UiTest {
 protected:
  bool BossStartRaised() const { return WasRaised(CommandKind::StartMission, int(MissionKind::Boss)); }
  // Floor contents are cleared while the world pointer is still set; the pointer is dropped next,
  // and the base teardown runs last.
  void TearDown() override {
    a.ClearFloorContents();
    a.WorldPtr() = nullptr;
    UiTest::TearDown();
  }
  void Fight() {
    a.WorldPtr() = &_world;
    a.StartBoss();
    ASSERT_TRUE(a.Boss());
  }
};

TEST_F(BossScreensTest, EveryBossPanelIsDrawnWithAWayOut) {
  struct Case {
    const char* Name;
    std::function<void()> Open;
    Vec2 Press;
    // Evaluated after the tap, so it sees the gems and commands the press left behind.
    std::function<bool()> Done;
  } cases[] = {
      {"menu closed", [&] { a.BossMenu() = true; }, MenuClose, [&] { return !BossStartRaised(); }},
      {"menu start", [&] { a.BossMenu() = true; }, MenuStart, [&] { return BossStartRaised(); }},
      {"result back", [&] { a.BossResult() = 2; }, ResultBack, [&] { return !BossStartRaised(); }},
      {"result retry", [&] { a.BossResult() = 2; }, ResultRetry, [&] { return BossStartRaised(); }},
      {"win claimed", [&] { a.BossWinPanel() = true; }, WinClaim,
       [&] { return a.Gems() == Config::BossGems; }},
      {"win tripled", [&] { a.BossWinPanel() = true; }, WinAdvert,
       [&] { return a.Gems() == 3 * Config::BossGems; }},
  };
  for (const Case& c : cases) {
    a.Gems() = 0;
    // Without this, the start raised by "menu start" would still be found by "result back", which
    // expects none.
    Raised.clear();
    a.StateT() = 2;
    c.Open();
    // Proves the panel was up, so finding it closed below is the tap's doing.
    ASSERT_TRUE(a.PopupOpen()) << c.Name;
    Tap(c.Press);
    EXPECT_FALSE(a.PopupOpen()) << c.Name;
    EXPECT_TRUE(c.Done()) << c.Name;
  }
}

TEST_F(BossScreensTest, TheDockEntryOpensTheMenuAndItsStartWaitsForOtherModes) {
  a.Stage() = Config::BigFireUnlockStage;
  for (const Game::DockItem& d : Game::Dock)
    if (d.Content == 1) a.OpenDock(d);
  ASSERT_TRUE(a.BossMenu());
  a.Forest() = true;  // another mission runs: the start button is grey and does nothing
  Tap(MenuStart);
  EXPECT_TRUE(a.BossMenu());
  EXPECT_FALSE(BossStartRaised());
  a.Forest() = false;
  Tap(MenuStart);
  EXPECT_FALSE(a.BossMenu());
  EXPECT_TRUE(BossStartRaised());
}

TEST_F(BossScreensTest, RetreatShowsTheResultButNotDuringTheLoadingScreen) {
  Fight();
  // The refusal below means something only if starting the fight left the loading screen up.
  ASSERT_GT(a.LoadT(), 0);
  Tap(Retreat);
  EXPECT_TRUE(a.Boss()) << "refused while the loading screen covers the roof";
  a.LoadT() = 0;
  // A quarter of the health left means 1 - 0.25 = 0.75 dealt, the share expected after the
  // retreat.
  a.BossFire()->Hp = 0.25 * a.BossFire()->MaxHp;
  Tap(Retreat);
  EXPECT_FALSE(a.Boss());
  EXPECT_EQ(a.BossResult(), 2);
  EXPECT_TRUE(a.BossQuit());
  EXPECT_NEAR(a.BossDealt(), 0.75, 1e-9);
  Repaint();  // the result panel draws over the rebuilt floor
  EXPECT_TRUE(a.PopupOpen());
}

}  // namespace
}  // namespace sb
