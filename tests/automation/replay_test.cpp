// Whole runs recorded and replayed: an automatic run reaching side missions and a
// prestige, and a player's run from a saved record with commands raised as taps would,
// each replayed to the same event log; the replay writes nothing of the player's. The
// command line refuses a record of another version, a damaged one, or options beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "automation/run_record.h"
#include "core/game.h"
#include "persistence/save_fixture.h"
#include "platform/behaviour.h"
#include "platform/host.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A player's finger in a test: raises planned commands on their frames, after the
// game's Step, as a repaint pass would (they are carried out at the next frame's Step).
struct Tap {
  int64_t Frame;
  Command Cmd;
};
std::vector<Tap> g_taps;

class Finger : public Behaviour {
 public:
  void Step() override {
    Game* g = Bootstrap::Instance();
    if (!g) return;
    for (const Tap& t : g_taps)
      if (t.Frame == Time::FrameCount()) g->Raise(t.Cmd);
  }
};
std::unique_ptr<Finger> g_finger;

class ReplayTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    _dir = fs::path(Prefs_.Dir) / "runs";
    fs::create_directories(_dir);
    g_taps.clear();
  }
  void TearDown() override {
    g_finger.reset();
    SaveTest::TearDown();
  }
  // A whole run of the game with these options (the program name is added), the finger
  // tapping when a plan is set; the store is closed after it as a quit leaves it.
  static int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "soakbill");
    std::vector<char*> argv;
    for (std::string& s : args) argv.push_back(s.data());
    const int rc = Host::Run(int(argv.size()), argv.data(), [] {
      Bootstrap::Ensure();
      if (!g_taps.empty()) g_finger = std::make_unique<Finger>();
    }, Game::HostOptionsOf(int(argv.size()), argv.data()));
    g_finger.reset();
    Prefs().Close();
    return rc;
  }
  std::string Out(const char* run) const { return (_dir / run).string(); }
  std::string Log(const char* run) const { return ReadAll(_dir / run / "metrics.csv"); }
  std::string File(const char* name) const { return (_dir / name).string(); }
  static RunRecord Parsed(const std::string& path) {
    RunRecord r;
    std::string why;
    EXPECT_TRUE(ParseRunRecord(ReadAll(path), Game::AppVersion, r, why)) << why;
    return r;
  }

  fs::path _dir;
};

TEST_F(ReplayTest, AnAutomaticRunReplaysToTheSameLogAndRecordingChangesNothing) {
  const std::string record = File("auto.txt");
  // A steep climb from stage 60, so that the squad gets stuck and moves within minutes.
  const std::vector<std::string> run = {"-headless",   "-autoplay", "-seed", "3",
                                        "-startstage", "60",        "-tune", "FireHpStageMult=1.2",
                                        "-quitafter",  "420"};
  std::vector<std::string> recorded = run;
  recorded.insert(recorded.end(), {"-record", record, "-outdir", Out("a")});
  ASSERT_EQ(Run(recorded), 0);
  ASSERT_EQ(Run({"-headless", "-replay", record, "-outdir", Out("b")}), 0);
  std::vector<std::string> plain = run;
  plain.insert(plain.end(), {"-outdir", Out("c")});
  ASSERT_EQ(Run(plain), 0);

  const std::string log = Log("a");
  ASSERT_NE(log.find("\nsnap,420.00,"), std::string::npos) << "the run lasts its 420 s";
  EXPECT_EQ(Log("b"), log) << "the replay plays the same run";
  EXPECT_EQ(Log("c"), log) << "the run recorded is the run without the record";

  // The run reaches the side missions and a move, so commands of many kinds replay.
  const RunRecord r = Parsed(record);
  std::set<CommandKind> kinds;
  for (const RunRecord::CommandAt& c : r.Commands) kinds.insert(c.Cmd.Kind);
  for (CommandKind k : {CommandKind::HoldCard, CommandKind::StartMission, CommandKind::Prestige,
                        CommandKind::PermBuy, CommandKind::ClaimBoss})
    EXPECT_TRUE(kinds.count(k)) << InfoOf(k).Name;
  EXPECT_GE(kinds.size(), 7u);
  EXPECT_TRUE(r.Dts.empty()) << "headless frames are all 1/60 s";
  EXPECT_EQ(r.Seed, 3u);
  EXPECT_NE(std::find(r.Args.begin(), r.Args.end(), "-autoplay"), r.Args.end());
  EXPECT_EQ(std::find(r.Args.begin(), r.Args.end(), "-outdir"), r.Args.end()) << "where output goes is left out";
}

TEST_F(ReplayTest, ARunReplaysOnItsOwnScreenWhateverTheWindowItIsGiven) {
  // Coins count when they reach the counter, whose place follows the screen: the same
  // seed on another screen is another run, so a record carries its screen.
  const std::string record = File("wide.txt");
  const std::vector<std::string> run = {"-headless", "-autoplay", "-seed", "5", "-quitafter", "400"};
  std::vector<std::string> wide = run;
  wide.insert(wide.end(), {"-size", "1280x720", "-record", record, "-outdir", Out("wide")});
  ASSERT_EQ(Run(wide), 0);
  ASSERT_EQ(Run({"-headless", "-replay", record, "-outdir", Out("again")}), 0);
  std::vector<std::string> tall = run;
  tall.insert(tall.end(), {"-size", "540x960", "-outdir", Out("tall")});
  ASSERT_EQ(Run(tall), 0);

  const std::string log = Log("wide");
  ASSERT_NE(log.find("\nbosswin,"), std::string::npos) << "the run reaches a boss win";
  EXPECT_EQ(Log("again"), log) << "the replay, in a window of the default size, plays the wide run";
  EXPECT_NE(Log("tall"), log) << "the coins' flight is part of the run";
  const RunRecord r = Parsed(record);
  ASSERT_FALSE(r.Screens.empty());
  EXPECT_EQ(r.Screens[0].W, 1280);
  EXPECT_EQ(r.Screens[0].H, 720);
}

TEST_F(ReplayTest, APlayersRunFromASavedRecordReplaysWithoutTouchingTheStore) {
  // A player's record of an hour ago: an offer of time away waits, gems for a box.
  Store(Record(R"("stage":12,"best":14,"gems":350,"coins":2000,"rate":4,"lv":[8,7,6])"));
  Prefs().Close();
  // Taps after the loading screen: the offer, a card held two frames, a box, a buff, the
  // camera, a touch, and the joystick pushed and let go.
  g_taps = {{100, {CommandKind::ClaimOffline, 1}}, {130, {CommandKind::HoldCard, 0}},
            {131, {CommandKind::HoldCard, 0}},     {160, {CommandKind::OpenBox}},
            {190, {CommandKind::Buff, 1}},         {220, {CommandKind::CamFollow, 0}},
            {250, {CommandKind::Touch}},           {300, {CommandKind::Steer, 400000, 300000}},
            {330, {CommandKind::Rally, 800000, 600000}}};
  const std::string record = File("player.txt");
  ASSERT_EQ(Run({"-headless", "-seed", "5", "-quitafter", "12", "-record", record, "-outdir", Out("a")}), 0);
  g_taps.clear();

  const std::string log = Log("a");
  for (const char* line : {"\nload,", "\noffline,", "\nbox,", "\nbuff,"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  const RunRecord r = Parsed(record);
  ASSERT_TRUE(r.Save) << "the record the run started from";
  EXPECT_NE(r.Save->find("\"stage\":12"), std::string::npos);
  EXPECT_EQ(r.Commands.size(), 9u);

  // What the recorded run left in the store, byte for byte, before the replay.
  Prefs_.Reopen();
  const std::string saved = Stored();
  Prefs().Close();
  const auto stamp = fs::last_write_time(fs::path(Prefs_.Dir) / "prefs.db");

  ASSERT_EQ(Run({"-headless", "-replay", record, "-outdir", Out("b")}), 0);
  EXPECT_EQ(Log("b"), log);
  EXPECT_EQ(fs::last_write_time(fs::path(Prefs_.Dir) / "prefs.db"), stamp) << "the replay opens no file";
  Prefs_.Reopen();
  EXPECT_EQ(Stored(), saved);
}

TEST_F(ReplayTest, TheCommandLineRefusesOtherVersionsDamageAndOptionsBeside) {
  const std::string good = File("good.txt");
  ASSERT_EQ(Run({"-headless", "-fresh", "-seed", "2", "-quitafter", "1", "-record", good, "-outdir", Out("g")}), 0);
  std::string text = ReadAll(good);
  const auto write = [&](const char* name, const std::string& body) {
    std::ofstream(File(name), std::ios::binary) << body;
    return File(name);
  };
  std::string other = text;
  other.replace(0, other.find('\n'), "soakbill-record 1 0.0.1");
  std::string damaged = text;
  damaged.insert(damaged.find("\nstart "), "\nc 7 hold");

  struct Case {
    const char* Name;
    std::vector<std::string> Args;
    const char* Why;
  } cases[] = {
      {"another version", {"-replay", write("other.txt", other)}, "line 1: recorded by soakbill 0.0.1"},
      {"a damaged line", {"-replay", write("damaged.txt", damaged)}, "the command \"hold\" takes 1"},
      {"a file that is not there", {"-replay", File("none.txt")}, "cannot be read"},
      {"options beside it", {"-replay", good, "-seed", "4"}, "beside it only -outdir, -shots and -headless"},
      {"recording a replay", {"-replay", good, "-record", File("again.txt")}, "not \"-record\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> args = {"soakbill"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const Game::ArgCheck check = Game::CheckArgs(args);
    EXPECT_NE(check.Refusal.find(c.Why), std::string::npos) << check.Refusal;
    EXPECT_EQ(check.Refusal.rfind("soakbill: ", 0), 0u);
  }
  std::vector<std::string> output = {"soakbill", "-replay", good, "-outdir", Out("o"), "-shots", "0.5", "-headless"};
  EXPECT_EQ(Game::CheckArgs(output).Refusal, "");

  // Started anyway (not through the command line's check), a refused file starts nothing.
  ASSERT_EQ(Run({"-headless", "-replay", File("damaged.txt"), "-outdir", Out("d")}), 0);
  EXPECT_FALSE(fs::exists(_dir / "d" / "metrics.csv"));
}

}  // namespace
}  // namespace sb
