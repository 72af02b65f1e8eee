#include "persistence/progress_plot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "platform/assets.h"
#include "test_context.h"
#include "written_picture.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

TEST(ProgressPlot, AmountsReadAsTheGameWritesThem) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // Each letter is a further factor of a thousand: a is 1e3, b 1e6, c 1e9, so 100c is 1e11. A bare
  // trailing e is the fifth letter, 1e15, but e followed by digits is an ordinary exponent.
  const Case cases[] = {
      {"0", 0},
      {"999", 999},
      {"1.23a", 1230},
      {"1.5b", 1.5e6},
      {"100c", 1e11},
      {"1000h", 1e27},
      {"1.5e", 1.5e15},
      {"1.5e15", 1.5e15},
      {"", std::nullopt},
      {"1.2x", std::nullopt},
      {"abc", std::nullopt},
      {"a", std::nullopt},
      {"\xE2\x88\x9E", std::nullopt},  // the infinity sign
  };
  for (const Case& c : cases) {
    const std::optional<double> v = ProgressPlot::ParseAmount(c.text);
    ASSERT_EQ(v.has_value(), c.value.has_value()) << c.text;
    if (v) {
      // The tolerance is relative for large values, about 1e18 at 1e27, with a floor of 1e-9 so
      // that zero can be compared too.
      EXPECT_NEAR(*v, *c.value, 1e-9 * std::max(1.0, *c.value)) << c.text;
    }
  }
}

TEST(ProgressPlot, ReadsSnapshotsAndMarksFromTheLog) {
  const char* log =
      "type,time,detail\n"
      "start,0.00,\n"
      "snap,0.00,stage 1 best 1 lv 0/0/0 coins 0 gems 0 seeds 0 perm 0/0/0 boss 0 tiers 컵1 bag 0\n"
      "buy,4.50,수압 Lv1 cost 50\n"
      "buy,9.25,분사 Lv1 cost 50\n"
      "bosswin,50.00,Lv1 31.5s\n"
      "snap,60.02,stage 7 best 7 lv 9/8/7 coins 1.23c gems 140 seeds 0 perm 0/0/0 boss 1 tiers 물총3/- bag "
      "2\n"
      "prestige,100.00,12\n"
      "snap,120.00,stage 2 best 9 lv 0/0/0 coins lots gems 5 seeds 12 perm 1/0/0 boss 1 tiers - bag 0\n"
      "snap,not a time,stage 3\n"
      "clear,130.75,1-2 20.1s\n"
      "torn line without commas";
  const ProgressSeries s = ProgressPlot::Read(log);
  ASSERT_EQ(s.Samples.size(), 2u) << "the snapshot with unreadable coins is passed over";
  EXPECT_EQ(s.Samples[1].T, 60.02);
  EXPECT_EQ(s.Samples[1].Stage, 7);
  EXPECT_NEAR(s.Samples[1].Coins, 1.23e9, 1);
  EXPECT_EQ(s.Samples[1].Gems, 140);
  EXPECT_EQ(s.Buys, (std::vector<double>{4.5, 9.25}));
  EXPECT_EQ(s.BossWins, (std::vector<double>{50}));
  EXPECT_EQ(s.Prestiges, (std::vector<double>{100}));
  // The end comes from the clear row, which feeds none of the lists checked above, so it is not
  // simply the time of the last snapshot. The torn line after it changes nothing.
  EXPECT_EQ(s.End, 130.75);
}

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
  ASSERT_TRUE(ProgressPlot::Save(s, (_dir / "progress.png").string(), nullptr));
  const WrittenPicture t(_dir / "progress.png");
  ASSERT_TRUE(t);
  ASSERT_EQ(t.Width(), ProgressPlot::Width);
  ASSERT_EQ(t.Height(), ProgressPlot::Height);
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
      ProgressPlot::Save(ProgressPlot::Read("type,time,detail\n"), (_dir / "empty.png").string(), nullptr));
  const WrittenPicture t(_dir / "empty.png");
  ASSERT_TRUE(t);
  ASSERT_EQ(t.Width(), ProgressPlot::Width);
  ASSERT_EQ(t.Height(), ProgressPlot::Height);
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
  EXPECT_FALSE(ProgressPlot::Save({}, (_dir / "no" / "such" / "folder.png").string(), nullptr));
}

}  // namespace
}  // namespace sb
