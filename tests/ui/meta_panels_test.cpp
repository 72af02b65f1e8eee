// The siren panel and the panel of the move to a new district, pressed through whole
// interface passes on a 1080 x 1920 screen (the canvas is 1080 units wide).
#include "ui/ui_fixture.h"

namespace sb {
namespace {

class MetaPanelsTest : public UiTest {
 protected:
  // The siren panel's button of row i, and the prestige panel's pieces.
  static Vec2 SirenButton(int i) { return {870, 0.22f * 1920 + 150 + 190 * float(i) + 85}; }
  static Vec2 PermButton(int i) { return {890, 0.18f * 1920 + 280 + 150 * float(i) + 65}; }
  static constexpr Vec2 MoveOnce{300, 0.18f * 1920 + 960};
  static constexpr Vec2 MoveThrice{780, 0.18f * 1920 + 960};
};

TEST_F(MetaPanelsTest, SirenButtonsSwitchOnAndExtendTheirOwnBuff) {
  a.SirenOpen() = true;
  Tap(SirenButton(1));
  EXPECT_EQ(a.BuffT(), (std::array<float, 3>{0, 300, 0}));
  Tap(SirenButton(1));
  Tap(SirenButton(2));
  EXPECT_EQ(a.BuffT(), (std::array<float, 3>{0, 600, 300}));
  Tap({989, 0.22f * 1920 + 44});  // the close button
  EXPECT_FALSE(a.SirenOpen());
  Tap(SirenButton(0));  // closed: nothing under it starts a buff
  EXPECT_EQ(a.BuffT()[0], 0.f);
}

TEST_F(MetaPanelsTest, PermanentUpgradeButtonsBuyOnlyWhatTheSeedsPay) {
  a.MetaOpen() = true;
  a.Seeds() = 4;
  Tap(PermButton(2));
  EXPECT_EQ(a.Perm(), (std::array<int, 3>{0, 0, 1}));
  EXPECT_DOUBLE_EQ(a.Seeds(), 1);
  Tap(PermButton(0));  // 3 seeds, 1 left: refused
  EXPECT_EQ(a.Perm(), (std::array<int, 3>{0, 0, 1}));
  EXPECT_TRUE(a.MetaOpen());
}

TEST_F(MetaPanelsTest, TheMoveButtonsAppearOnlyWhenTheMovePays) {
  a.MetaOpen() = true;
  a.Stage() = 10;
  Tap(MoveOnce);
  Tap(MoveThrice);
  EXPECT_LT(a.PrestT(), 0);
  EXPECT_EQ(a.PrestAdUsed(), 0);

  a.Stage() = 11;
  Tap(MoveThrice);
  EXPECT_EQ(a.PrestT(), 0.f);
  EXPECT_DOUBLE_EQ(a.PrestGain(), 87);
  EXPECT_EQ(a.PrestAdUsed(), 1);
  EXPECT_FALSE(a.MetaOpen());
}

TEST_F(MetaPanelsTest, X3DuringASideMissionNeitherMovesNorCounts) {
  a.MetaOpen() = true;
  a.Stage() = 20;
  a.Train() = true;
  Tap(MoveThrice);
  Tap(MoveOnce);
  EXPECT_LT(a.PrestT(), 0);
  EXPECT_EQ(a.PrestAdUsed(), 0);
}

TEST_F(MetaPanelsTest, TheDockOpensTheSirenAndThePrestigePanelAndStartsAutoUpgrade) {
  a.Stage() = a.BestStage() = 12;
  Tap({14 + 50, 200});  // the siren, first in the top dock
  EXPECT_TRUE(a.SirenOpen());
  a.SirenOpen() = false;
  Tap({114 + 50, 200});  // auto-upgrade: no panel, ten minutes at once
  EXPECT_FLOAT_EQ(a.AutoUpT(), 600);
  EXPECT_FALSE(a.PopupOpen());
  Tap({114 + 50, 200});
  EXPECT_FLOAT_EQ(a.AutoUpT(), 1200);
  for (const Game::DockItem& d : Game::Dock)
    if (d.Content == 2) a.OpenDock(d);
  EXPECT_TRUE(a.MetaOpen());
}

}  // namespace
}  // namespace sb
