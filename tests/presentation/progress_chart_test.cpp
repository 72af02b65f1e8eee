#include "presentation/progress_chart.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>

#include "automation/progress_plot.h"
#include "platform/assets.h"
#include "test_context.h"
#include "written_picture.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

class ProgressPicture : public TestContext {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() / ("soakbill_plot_" + std::to_string(::getpid()));
    fs::create_directories(_dir);
  }
  void TearDown() override { fs::remove_all(_dir); }
  // The pixel at (x, y) from the top-left of a written picture, in bytes.
  static std::array<int, 3> At(const WrittenPicture& t, int x, int y) {
    const Color c = t.At(x, y);
    return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
  }
  fs::path _dir;
};

TEST_F(ProgressPicture, MarksPrestigesAndBossWinsAcrossThePanels) {
  ProgressSeries s;
  s.Samples = {{0, 1, 0, 0}, {60, 2, 5e4, 40}, {120, 3, 2e7, 90}};
  s.BossWins = {30};
  s.Prestiges = {90};
  s.Buys = {5, 10, 15};
  s.End = 120;
  ASSERT_TRUE(ProgressChart::Save(s, (_dir / "progress.png").string(), nullptr));
  const WrittenPicture t(_dir / "progress.png");
  ASSERT_TRUE(t);
  ASSERT_EQ(t.Width(), ProgressChart::Width);
  ASSERT_EQ(t.Height(), ProgressChart::Height);
  // The time axis runs from x 150 (0 s) to 1560 (120 s); the stage panel's top part
  // is clear of the series.
  const auto paper = At(t, 5, 5), boss = At(t, 502, 150), prestige = At(t, 1207, 150),
             empty = At(t, 800, 150);
  EXPECT_GT(paper[0], 240);
  EXPECT_GT(boss[0], boss[1] + 60) << "a red line at the boss win";
  EXPECT_GT(prestige[2], prestige[1] + 60) << "a purple line at the prestige";
  EXPECT_EQ(empty, (std::array<int, 3>{255, 255, 255})) << "nothing where nothing happened";
}

// With nothing to plot the chart still has its three framed panels, each with its
// coloured tab, and says in the middle why they are empty.
TEST_F(ProgressPicture, AnEmptyLogStillGivesAPicture) {
  ASSERT_TRUE(
      ProgressChart::Save(ProgressPlot::Read("type,time,detail\n"), (_dir / "empty.png").string(), nullptr));
  const WrittenPicture t(_dir / "empty.png");
  ASSERT_TRUE(t);
  ASSERT_EQ(t.Width(), ProgressChart::Width);
  ASSERT_EQ(t.Height(), ProgressChart::Height);
  EXPECT_EQ(At(t, 5, 5), (std::array<int, 3>{250, 245, 232})) << "the paper";
  // The panels start at y 124, 370 and 616 from x 150, framed two pixels wide; the
  // tab sits 8 pixels in.
  struct Panel {
    const char* Name;
    int Top;
    std::array<int, 3> Tab;
  } panels[] = {{"stage", 124, {235, 107, 31}}, {"coins", 370, {199, 143, 5}}, {"gems", 616, {41, 120, 224}}};
  for (const Panel& p : panels) {
    EXPECT_EQ(At(t, 149, p.Top + 100), (std::array<int, 3>{158, 143, 128})) << p.Name << " frame";
    EXPECT_EQ(At(t, 1300, p.Top + 30), (std::array<int, 3>{255, 255, 255})) << p.Name << " inside";
    EXPECT_EQ(At(t, 163, p.Top + 19), p.Tab) << p.Name << " tab";
  }
  // The note across the middle of the panels is dark ink on the white.
  const auto dark = [](Color c) { return WrittenPicture::MaxChannel(c) < 0.6f; };
  const float ink = t.Share(470, 500, dark, 2);
  EXPECT_GT(ink, 0.01f) << "no note in the middle";
  EXPECT_FALSE(ProgressChart::Save({}, (_dir / "no" / "such" / "folder.png").string(), nullptr));
}

}  // namespace
}  // namespace sb
