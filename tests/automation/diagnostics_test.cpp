#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "core/game_access.h"
#include "platform/behaviour.h"
#include "platform/host.h"
#include "platform/time.h"
#include "scoped_data_dir.h"
#include "test_context.h"
#include "written_picture.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A screenshot of play on the default 540 x 960 screen (half a canvas unit a pixel):
// the floor with its fires behind, the three upgrade cards in front of the dark panel
// at the bottom. A blank, one-coloured, flipped or world-less picture fails.
void ExpectPlayShot(const fs::path& file) {
  SCOPED_TRACE(file.string());
  const WrittenPicture shot(file);
  ASSERT_TRUE(shot) << "no picture";
  ASSERT_EQ(shot.Width(), 540);
  ASSERT_EQ(shot.Height(), 960);
  // The cards' faces (canvas y 1680) are light, whether they can be bought or not; the
  // panel beside the first card is dark.
  for (int x : {93, 270, 450})
    EXPECT_GT(WrittenPicture::MinChannel(shot.At(x, 840)), 0.6f) << "card at x " << x;
  EXPECT_LT(WrittenPicture::MaxChannel(shot.At(30, 840)), 0.35f) << "the panel under the cards";
  // The fires' orange covers part of the floor above the cards.
  const float fire =
      shot.Share(0, 640, [](Color c) { return c.r > 0.9f && c.g > 0.4f && c.g < 0.8f && c.b < 0.35f; });
  EXPECT_GT(fire, 0.02f) << "fires on the floor";
  EXPECT_GT(shot.Colours(8), 200);
}

// Each test has a data folder of its own; the one of the environment comes back after it.
class Diagnostics : public TestContext {
 protected:
  void SetUp() override {
    _data.emplace("soakbill_diag");
    _dir = _data->Path();
  }
  void TearDown() override { _data.reset(); }
  fs::path _dir;
  std::optional<TempDataDir> _data;
};

TEST_F(Diagnostics, LogLinesKeepTheirDetailUnchanged) {
  Game g;
  for (int i = 0; i < 10; ++i) Time::Advance(0.1234);  // 1.234 s of game clock
  g.Log("buy", "card 1, lv 3,x");
  EXPECT_EQ(g.EventLog(), "type,time,detail\nbuy,1.23,card 1, lv 3,x\n");
}

TEST_F(Diagnostics, CapturedErrorsAreCountedListedAndFiled) {
  Game g;
  g.OnLog("just chatter", "", LogType::Log);
  g.OnLog("a warning", "", LogType::Warning);
  g.OnLog("Licensing server unhappy", "", LogType::Error);
  for (int i = 0; i < 13; ++i) g.OnLog("boom " + std::to_string(i), std::string(900, 's'), LogType::Exception);
  EXPECT_EQ(Game::ErrorCount(), 13);
  ASSERT_EQ(Game::Errors().size(), 12u);  // the thirteenth pushes the first off the screen
  EXPECT_NE(Game::Errors().front().find("boom 1\n"), std::string::npos);
  EXPECT_NE(Game::Errors().back().find("boom 12\n"), std::string::npos);
  // The stack is cut to 600 characters; the entry starts with the local time.
  const std::string& e = Game::Errors().back();
  EXPECT_EQ(e[0], '[');
  EXPECT_EQ(e.size(), std::string("[00:00:00] boom 12\n").size() + 600);

  std::string file = ReadAll(_dir / Game::ErrorFile);
  EXPECT_NE(file.find("boom 0\n"), std::string::npos);  // the file keeps them all
  EXPECT_NE(file.find("boom 12\n"), std::string::npos);
  EXPECT_EQ(file.find("chatter"), std::string::npos);
  EXPECT_EQ(file.find("Licensing"), std::string::npos);
}

// An error file that cannot be written (a full disk) loses nothing: the entries wait
// in memory and go in, oldest first, once it takes them again.
TEST_F(Diagnostics, ErrorsTheFileCouldNotTakeAreFiledLater) {
  fs::create_directories(_dir / Game::ErrorFile);  // no file can be written there
  Game g;
  g.OnLog("store prefs.db: flush failed (database or disk is full); will retry", "", LogType::Error);
  g.OnLog("second", "", LogType::Error);
  EXPECT_TRUE(fs::is_directory(_dir / Game::ErrorFile));
  fs::remove_all(_dir / Game::ErrorFile);
  g.TickSave(Game::FlushRetrySecs);  // the next retry files them
  std::string file = ReadAll(_dir / Game::ErrorFile);
  const size_t full = file.find("database or disk is full");
  ASSERT_NE(full, std::string::npos) << file;
  EXPECT_LT(full, file.find("second"));
  g.OnLog("third", "", LogType::Error);
  file = ReadAll(_dir / Game::ErrorFile);
  EXPECT_EQ(file.find("database or disk is full"), full) << "filed once";
  EXPECT_NE(file.find("third"), std::string::npos);
}

TEST_F(Diagnostics, SummaryReportsPurchasesAndClears) {
  Game g;
  GameAccess a{g};
  a.BuyTimes() = {2, 10, 70};
  a.ClearTimes() = {31.25, 64.5};
  Time::Advance(0.3);
  for (int i = 0; i < 300; ++i) Time::Advance(1 / 3.0);  // clock at 100.3 s
  std::string s = g.Summary();
  EXPECT_NE(s.find("buys 0-60s: 2 (avg 30.0s)\n"), std::string::npos) << s;
  EXPECT_NE(s.find("buys 60-120s: 1 (avg 40.3s)\n"), std::string::npos) << s;
  EXPECT_EQ(s.find("buys 120-300s"), std::string::npos) << s;  // not begun yet
  EXPECT_NE(s.find("first buy: 2.0s\n"), std::string::npos) << s;
  EXPECT_NE(s.find("floor clears: 2 at [31.3, 64.5]\n"), std::string::npos) << s;
  EXPECT_NE(s.find("squad: 0  levels: 0/0/0  coins 0  stage "), std::string::npos) << s;
  EXPECT_NE(s.find("fps(avg over run): "), std::string::npos) << s;
}

// The automated run players and CI use: game clock on the virtual clock, two
// screenshots, the metrics and the summary, and a clean exit.
TEST_F(Diagnostics, HeadlessRunWritesShotsMetricsAndSummaryThenQuits) {
  fs::path out = _dir / "out";
  std::string outStr = out.string();
  const char* argv[] = {"soakbill", "-headless", "-fresh", "-quitafter", "30", "-shots", "5,10", "-outdir",
                        outStr.c_str()};
  EXPECT_EQ(Host::Run(9, const_cast<char**>(argv), Bootstrap::Ensure, Game::HostOptionsOf(9, const_cast<char**>(argv))), 0);
  EXPECT_EQ(Bootstrap::Instance(), nullptr);  // the game went with its scene
  EXPECT_NEAR(Time::Now(), 30.0, 0.02);
  ExpectPlayShot(out / "shot_00_005s.png");
  ExpectPlayShot(out / "shot_01_010s.png");
  std::string metrics = ReadAll(out / "metrics.csv");
  EXPECT_EQ(metrics.rfind("type,time,detail\nstart,0.00,\n", 0), 0u) << metrics;
  std::string summary = ReadAll(out / "summary.txt");
  EXPECT_NE(summary.find("first buy: "), std::string::npos);
  EXPECT_NE(summary.find("floor clears: "), std::string::npos);
  EXPECT_NE(summary.find("fps(avg over run): 60"), std::string::npos) << summary;
}

}  // namespace
}  // namespace sb

namespace sb {
namespace {

// Regression by log: the same options and seed must give the same event log, frame
// for frame, or a player's floors would not be the floors the tests saw.
TEST_F(Diagnostics, SameSeedSameEventLog) {
  std::string logs[2];
  for (int run = 0; run < 2; ++run) {
    fs::path out = _dir / ("det" + std::to_string(run));
    std::string outStr = out.string();
    const char* argv[] = {"soakbill", "-headless", "-autoplay", "-seed", "7", "-quitafter", "240", "-outdir",
                          outStr.c_str()};
    ASSERT_EQ(Host::Run(9, const_cast<char**>(argv), Bootstrap::Ensure, Game::HostOptionsOf(9, const_cast<char**>(argv))), 0);
    logs[run] = ReadAll(out / "metrics.csv");
  }
  EXPECT_NE(logs[0].find("\nbuy,"), std::string::npos) << logs[0];  // the run did play
  EXPECT_NE(logs[0].find("\nclear,"), std::string::npos) << logs[0];
  EXPECT_EQ(logs[0], logs[1]);
}

}  // namespace
}  // namespace sb

namespace sb {
namespace {

// Headless frames skip what only the picture needs (the fires' poses, the effects'
// flights and looks); a frame that is drawn for a screenshot must not change what the
// rules see, on a quiet floor, a crowded one or a late one where coins fly thick.
// No side missions: at stage 35 the automatic play would spend the run training.
TEST_F(Diagnostics, ScreenshotsLeaveTheEventLogAlone) {
  for (const char* stage : {"1", "35", "150"}) {
    std::string logs[2];
    for (int run = 0; run < 2; ++run) {
      fs::path out = _dir / ("shots" + std::string(stage) + "_" + std::to_string(run));
      std::string outStr = out.string();
      std::vector<const char*> argv = {"soakbill", "-headless", "-autoplay", "-seed", "11", "-startstage", stage,
                                       "-noboss", "-quitafter", "45", "-outdir", outStr.c_str()};
      if (run == 1) argv.insert(argv.end(), {"-shots", "0,0.5,3,7.25,20,31"});
      ASSERT_EQ(Host::Run(int(argv.size()), const_cast<char**>(argv.data()), Bootstrap::Ensure, Game::HostOptionsOf(int(argv.size()), const_cast<char**>(argv.data()))), 0);
      logs[run] = ReadAll(out / "metrics.csv");
    }
    ExpectPlayShot(_dir / ("shots" + std::string(stage) + "_1") / "shot_05_031s.png");
    EXPECT_NE(logs[0].find("\nbuy,"), std::string::npos) << logs[0];
    EXPECT_EQ(logs[0], logs[1]) << "stage " << stage;
  }
}

}  // namespace
}  // namespace sb

namespace sb {
namespace {

// A timed run without -outdir still leaves its results, in the default folder under
// the data folder; a throw-away run opens no store there.
TEST_F(Diagnostics, TimedRunWithoutOutdirWritesToTheDefaultFolderAndNoStore) {
  const char* argv[] = {"soakbill", "-headless", "-fresh", "-quitafter", "2", "-shots", "1"};
  ASSERT_EQ(Host::Run(7, const_cast<char**>(argv), Bootstrap::Ensure, Game::HostOptionsOf(7, const_cast<char**>(argv))), 0);
  const fs::path runs = _dir / Game::DefaultRunDir;
  EXPECT_TRUE(fs::exists(runs / "metrics.csv"));
  EXPECT_TRUE(fs::exists(runs / "summary.txt"));
  ExpectPlayShot(runs / "shot_00_001s.png");
  EXPECT_FALSE(fs::exists(_dir / "prefs.db"));
  EXPECT_FALSE(fs::exists(_dir / "prefs.db-journal"));
}

// A run with -outdir ended by SIGTERM before any quit time still writes its results;
// one whose -outdir cannot be written puts them in the data folder's and says so.
class Terminator : public Behaviour {
 public:
  void Step() override {
    if (++_steps == 30) std::raise(SIGTERM);
  }

 private:
  int _steps = 0;
};
std::unique_ptr<Terminator> g_terminator;

TEST_F(Diagnostics, AnOutdirRunEndedBySigtermStillWritesItsResults) {
  const fs::path out = _dir / "out";
  fs::create_directories(out);
  const std::string outStr = out.string();
  const char* argv[] = {"soakbill", "-headless", "-fresh", "-outdir", outStr.c_str()};
  ASSERT_EQ(Host::Run(5, const_cast<char**>(argv),
                      [] {
                        Bootstrap::Ensure();
                        g_terminator = std::make_unique<Terminator>();
                      },
                      Game::HostOptionsOf(5, const_cast<char**>(argv))),
            0);
  g_terminator.reset();
  EXPECT_NE(ReadAll(out / "metrics.csv").find("start,"), std::string::npos);
  EXPECT_TRUE(fs::exists(out / "summary.txt"));

  // A folder this run cannot write in (a file stands where metrics.csv would go).
  fs::remove(out / "metrics.csv");
  fs::create_directories(out / "metrics.csv");
  testing::internal::CaptureStderr();
  ASSERT_EQ(Host::Run(5, const_cast<char**>(argv),
                      [] {
                        Bootstrap::Ensure();
                        g_terminator = std::make_unique<Terminator>();
                      },
                      Game::HostOptionsOf(5, const_cast<char**>(argv))),
            0);
  const std::string err = testing::internal::GetCapturedStderr();
  g_terminator.reset();
  const fs::path runs = _dir / Game::DefaultRunDir;
  EXPECT_NE(err.find("cannot be written; screenshots, metrics.csv and summary.txt go to " + runs.string()),
            std::string::npos)
      << err;
  EXPECT_TRUE(fs::exists(runs / "metrics.csv"));
}

}  // namespace
}  // namespace sb
