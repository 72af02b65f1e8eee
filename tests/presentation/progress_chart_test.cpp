#include "presentation/progress_chart.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "automation/progress_plot.h"
#include "platform/assets.h"
#include "platform/log.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

class ProgressPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() / ("soakbill_plot_" + std::to_string(::getpid()));
    fs::create_directories(_dir);
    Logs::SetEcho(false);
  }
  void TearDown() override {
    Assets::SetRoot("");
    Logs::SetEcho(true);
    fs::remove_all(_dir);
  }
  // The pixel at (x, y) from the top-left of a written picture.
  static std::array<int, 3> At(const Texture& t, int x, int y) {
    const uint8_t* p = &t.Pixels()[size_t((t.Height() - 1 - y) * t.Width() + x) * 4];
    return {p[0], p[1], p[2]};
  }
  TexturePtr Load(const std::string& name) {
    Assets::SetRoot(_dir.string());
    return Assets::LoadImage(name);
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
  TexturePtr t = Load("progress.png");
  ASSERT_TRUE(t);
  ASSERT_EQ(t->Width(), ProgressChart::Width);
  ASSERT_EQ(t->Height(), ProgressChart::Height);
  // The time axis runs from x 150 (0 s) to 1560 (120 s); the stage panel's top part
  // is clear of the series.
  const auto paper = At(*t, 5, 5), boss = At(*t, 502, 150), prestige = At(*t, 1207, 150),
             empty = At(*t, 800, 150);
  EXPECT_GT(paper[0], 240);
  EXPECT_GT(boss[0], boss[1] + 60) << "a red line at the boss win";
  EXPECT_GT(prestige[2], prestige[1] + 60) << "a purple line at the prestige";
  EXPECT_EQ(empty, (std::array<int, 3>{255, 255, 255})) << "nothing where nothing happened";
}

TEST_F(ProgressPicture, AnEmptyLogStillGivesAPicture) {
  ASSERT_TRUE(
      ProgressChart::Save(ProgressPlot::Read("type,time,detail\n"), (_dir / "empty.png").string(), nullptr));
  EXPECT_TRUE(Load("empty.png"));
  EXPECT_FALSE(ProgressChart::Save({}, (_dir / "no" / "such" / "folder.png").string(), nullptr));
}

}  // namespace
}  // namespace sb
