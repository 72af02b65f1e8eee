// The docks: the grid of the bottom dock, which locked entry shows, the badge texts,
// entries whose feature is not in the game yet, and the camera button.
#include <functional>
#include <string>
#include <vector>

#include "platform/os.h"
#include "ui/dock_layout.h"
#include "ui/ui_fixture.h"

namespace sb {
namespace {

class DockTest : public UiTest {
 protected:
  static const Game::DockItem& ForContent(int c) {
    for (const Game::DockItem& d : Game::Dock)
      if (d.Content == c) return d;
    return Game::Dock[0];
  }
};

TEST(DockGridTest, EightFitOneRowAndMoreBreakIntoCentredRows) {
  struct Case {
    int N;
    float Vw;
    std::vector<int> PerRow;
    std::vector<float> RowStart;  // left edge of each row's first cell
    float Cell, Top;
  } cases[] = {
      {8, 1080, {8}, {12}, 132, 1484 + 150 - 156 - 4 - 14},
      {9, 1080, {5, 4}, {165, 240}, 150, 1484 + 150 - 2 * 174 - 4 - 14},
      {2, 1080, {2}, {390}, 150, 1484 + 150 - 174 - 4 - 14},
      {16, 1080, {8, 8}, {12, 12}, 132, 1484 + 150 - 2 * 156 - 4 - 14},
      {0, 1080, {}, {}, 150, 1484 + 150 - 4 - 14},
  };
  for (const Case& c : cases) {
    const DockGrid g = DockGrid::For(c.N, c.Vw, 1484);
    ASSERT_EQ(g.Rows, int(c.PerRow.size())) << c.N;
    EXPECT_FLOAT_EQ(g.Cell, c.Cell) << c.N;
    EXPECT_FLOAT_EQ(g.Icon, c.Cell - 22) << c.N;
    EXPECT_FLOAT_EQ(g.Top, c.Top) << c.N;
    int k = 0;
    for (int row = 0; row < g.Rows; ++row) {
      ASSERT_EQ(g.InRow(row), c.PerRow[size_t(row)]) << c.N << " row " << row;
      for (int j = 0; j < g.InRow(row); ++j, ++k) {
        const Vec2 at = g.CellAt(k);
        EXPECT_FLOAT_EQ(at.x, c.RowStart[size_t(row)] + float(j) * g.Cell) << c.N << " item " << k;
        EXPECT_FLOAT_EQ(at.y, g.Top + float(row) * g.RowH) << c.N << " item " << k;
      }
    }
  }
}

TEST_F(DockTest, OnlyTheLockedEntryThatOpensFirstShows) {
  struct Case {
    const char* Name;
    bool Top;
    int Stage, Best, Want;
  } cases[] = {
      {"first floor: the big fire at 6", false, 1, 1, 4},
      {"then the dispatch at 11", false, 6, 6, 1},
      {"the best stage counts; fairy and training tie at 21, the earlier wins", false, 1, 12, 2},
      {"everything open", false, 30, 30, -1},
      {"top: the siren first", true, 1, 1, 0},
      {"top: the supply crate last", true, 16, 16, 4},
      {"top: everything open", true, 18, 18, -1},
  };
  for (const Case& c : cases) {
    a.Stage() = c.Stage;
    a.BestStage() = c.Best;
    EXPECT_EQ(a.NextLocked(c.Top ? Game::TopDock() : Game::BottomDock()), c.Want) << c.Name;
  }
}

TEST_F(DockTest, BadgesShowLevelsTicketsAndTimers) {
  struct Case {
    const char* Name;
    int Content;
    std::function<void()> Set;
    std::string Want;
  } cases[] = {
      {"siren, no buff", 0, [&] { a.BuffT() = {0, 0, 0}; }, ""},
      {"siren, the longest buff", 0, [&] { a.BuffT() = {5, 75.4f, 0}; }, "1:15"},
      {"siren, all three", 0, [&] { a.BuffT() = {1, 2, 3}; }, "x3"},
      {"big fire", 1, [&] { a.BossLv() = 4; }, "Lv4"},
      {"auto-upgrade running", 3, [&] { a.AutoUpT() = 59.9f; }, "0:59"},
      {"auto-upgrade off", 3, [&] { a.AutoUpT() = 0; }, ""},
      {"training tickets", 6,
       [&] {
         a.TrainDay() = Os::LocalDayStamp();
         a.TrainTickets() = 1;
       },
       "1/2"},
      {"forest", 8, [&] { a.ForestLv() = 3; }, "Lv3"},
      {"defence", 10, [&] { a.DefendLv() = 12; }, "Lv12"},
      {"tool box", -1, [] {}, ""},
      {"fairies", 5, [] {}, ""},
  };
  for (const Case& c : cases) {
    c.Set();
    EXPECT_EQ(a.DockBadge(ForContent(c.Content)), c.Want) << c.Name;
  }
}

// A badge lies under its button's picture, never over it, inside the button's cell
// and wide enough for its text, whether the dock is short, full, or the top one.
TEST_F(DockTest, ABadgeNeverHidesItsPicture) {
  struct Case {
    const char* Name;
    Rect Icon;
    float Fill, MaxW;
  } cases[] = {
      {"a short dock", Rect(400, 1400, 128, 128), 0.72f, 146},
      {"a full dock", Rect(23, 1420, 110, 110), 0.72f, 128},
      {"a full dock's pictures", Rect(23, 1420, 110, 110), 1, 128},
      {"two rows on a narrow column", Rect(23, 1420, 86, 86), 0.72f, 104},
      {"the top dock", Rect(22, 160, 84, 84), 72.f / 84, 96},
  };
  for (const Case& c : cases)
    for (const char* text : {"x3", "Lv12", "1/2", "59:59"}) {
      const float w = a.BadgeTextWidth(text);
      const DockPieces p = DockPieces::For(c.Icon, c.Fill, w, c.MaxW);
      const std::string where = std::string(c.Name) + " \"" + text + "\"";
      EXPECT_LE(p.Picture.YMax(), p.Badge.y) << where << ": the badge starts below the picture";
      EXPECT_GE(p.Picture.w, 0.4f * c.Icon.w) << where << ": the picture still reads";
      EXPECT_GE(p.Badge.w, std::min(c.MaxW, w + 8)) << where << ": the text fits";
      EXPECT_LE(p.Badge.w, c.MaxW) << where;
      EXPECT_NEAR(p.Badge.x + p.Badge.w / 2, c.Icon.x + c.Icon.w / 2, 1e-3f) << where;
      EXPECT_GE(p.Badge.y, c.Icon.y) << where;
      EXPECT_LE(p.Badge.YMax(), c.Icon.YMax()) << where << ": clear of the caption below";
    }
  // Without a badge the picture keeps its whole size.
  const DockPieces bare = DockPieces::For(Rect(0, 0, 110, 110), 0.72f, 0, 128);
  EXPECT_FLOAT_EQ(bare.Picture.w, 0.72f * 110);
  EXPECT_EQ(bare.Badge.w, 0);
}

TEST_F(DockTest, EntriesWhoseFeatureIsMissingOpenNothing) {
  // Every content open and marked new: still no entry whose feature is missing opens
  // a popup, clears its mark, or shows a dot, so no invisible panel can swallow the
  // next tap.
  a.Stage() = a.BestStage() = 30;
  a.NewContent() = (1 << 12) - 1;
  for (const Game::DockItem& d : Game::Dock) {
    if (a.DockOpens(d.Content)) continue;  // in the game: its own tests open it
    EXPECT_FALSE(a.DockDot(d)) << d.Icon;
    a.OpenDock(d);
    EXPECT_FALSE(a.PopupOpen()) << d.Icon;
  }
  EXPECT_EQ(a.NewContent(), (1 << 12) - 1);
  EXPECT_EQ(a.DockOpened(), 0);

  // Every entry's feature is in the game now: the loop above guards entries still to
  // come, and there is no entry left to tap.
}

TEST_F(DockTest, TheToolBoxOpensTheBagAndTheBagKeyClosesIt) {
  // The tool box is the first cell of the bottom row of eight.
  a.Stage() = a.BestStage() = 30;
  Tap({12 + 66, 1474 + 55});
  EXPECT_TRUE(a.BagOpen());
  EXPECT_EQ(a.Pick(), -1);
  Key(KeyCode::B);
  EXPECT_FALSE(a.BagOpen());
}

TEST_F(DockTest, TheCameraButtonWalksTheSquadAndBackToEveryone) {
  ASSERT_EQ(a.Squad().size(), 3u);
  a.CamFollow() = -1;
  for (int want : {0, 1, 2, -1, 0}) {
    Tap({1080 - 100, 338});
    EXPECT_EQ(a.CamFollow(), want);
  }
  a.Squad().resize(1);
  a.CamFollow() = 0;
  Tap({1080 - 100, 338});
  EXPECT_EQ(a.CamFollow(), -1) << "a squad of one goes straight back to everyone";
}

}  // namespace
}  // namespace sb
