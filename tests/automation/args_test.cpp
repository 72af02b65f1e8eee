#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>
#include <sstream>

#include "base/config.h"
#include "core/game_access.h"
#include "platform/host.h"
#include "platform/time.h"
#include "test_context.h"

namespace sb {
namespace {

// Reading the command line sets the time scale and the tuning, both process-wide.
class Args : public TestContext {};

struct Parsed {
  Game game;
  GameAccess a{game};
  explicit Parsed(std::vector<std::string> args) {
    args.insert(args.begin(), "soakbill");
    game.ParseArgs(args);
  }
};

TEST_F(Args, ValuesAreClampedAndMarkAThrowAwayRun) {
  EXPECT_EQ(Parsed({"-tier", "25"}).a.ForceTier(), 18);
  EXPECT_EQ(Parsed({"-tier", "0"}).a.ForceTier(), 1);
  EXPECT_EQ(Parsed({"-squad", "0"}).a.StartSquad(), 1);
  EXPECT_EQ(Parsed({"-tool", "12"}).a.ForceTool(), 9);
  Parsed neg({"-startstage", "-4"});
  EXPECT_EQ(neg.a.StartStage(), 1);
  EXPECT_TRUE(neg.a.Fresh());
  for (auto opt : {"-squad", "-tool", "-tools", "-tier", "-bag", "-dex", "-autoplay", "-fresh", "-showcase", "-forestlv"})
    EXPECT_TRUE(Parsed({opt, "1"}).a.Fresh()) << opt;
  EXPECT_FALSE(Parsed({"-debug", "-noboss"}).a.Fresh());
  // Options that hand out pets, clothes, gear or tools would otherwise write them into
  // the player's own record.
  for (auto opts : std::vector<std::vector<std::string>>{{"-pets"}, {"-skins"}, {"-showcase"},
                                                          {"-panel", "gearon"}, {"-panel", "gear"},
                                                          {"-panel", "geardex"}, {"-panel", "rides"},
                                                          {"-panel", "dexd"}, {"-panel", "prestige"}})
    EXPECT_TRUE(Parsed(opts).a.Fresh()) << opts.back();
  for (auto panel : {"bag", "skin", "load", "gearonx"})
    EXPECT_FALSE(Parsed({"-panel", panel}).a.Fresh()) << panel;
  EXPECT_FALSE(Parsed({"-panel", "gear", "-panel", "load"}).a.Fresh());  // the last one counts
}

TEST_F(Args, UnparsableValuesAreConsumedAndIgnored) {
  Parsed r({"-tool", "axe", "-startstage", "7x", "-timescale", "fast", "-noboss"});
  EXPECT_EQ(r.a.ForceTool(), -1);
  EXPECT_EQ(r.a.StartStage(), 1);
  EXPECT_EQ(r.a.BaseTimeScale(), 1.f);
  EXPECT_TRUE(r.a.NoBoss());
  EXPECT_TRUE(r.a.Fresh());  // "-tool" marks a throw-away run even with a bad value
  // A value-taking option at the very end has nothing to consume and must not crash.
  for (auto opt : {"-tool", "-tools", "-panel", "-outdir", "-shots", "-tune", "-quitafter", "-showcase", "-export",
                   "-import"})
    Parsed({opt});
}

TEST_F(Args, ShowcaseTakesItsIntervalOnlyWhenItIsANumber) {
  Parsed with({"-showcase", "1.5", "-noboss"});
  EXPECT_TRUE(with.a.ShowcaseArg());
  EXPECT_FLOAT_EQ(with.a.ShowEvery(), 1.5f);
  Parsed without({"-showcase", "-debug"});
  EXPECT_FLOAT_EQ(without.a.ShowEvery(), 3.f);
  EXPECT_TRUE(without.a.NoBoss());  // set by the showcase itself
}

TEST_F(Args, ShotsQuitTimeScaleAndTune) {
  Parsed r({"-shots", "10,x,5,-1", "-quitafter", "30", "-timescale", "2", "-camsize", "4", "-panel", "bag",
         "-tune", "FloorGems=12"});
  EXPECT_EQ(r.a.Shots(), (std::deque<float>{5, 10}));
  EXPECT_EQ(r.a.QuitAfter(), 30.f);
  EXPECT_EQ(r.a.BaseTimeScale(), 2.f);
  EXPECT_EQ(Time::Scale(), 2.f);
  EXPECT_EQ(r.a.CamZoom(), 4.f);
  EXPECT_EQ(r.a.PanelArg(), "bag");
  EXPECT_EQ(Config::FloorGems, 12);
  Parsed files({"-export", "out/code.txt", "-import", "in/code.txt"});
  EXPECT_EQ(files.a.ExportFile(), "out/code.txt");
  EXPECT_EQ(files.a.ImportFile(), "in/code.txt");
  EXPECT_FALSE(files.a.Fresh());
}

TEST_F(Args, HelpListsEveryOption) {
  std::string help = Game::HelpText();
  for (auto opt : {"-headless", "-seed", "-fresh", "-startstage", "-squad", "-tool ", "-tools", "-tier", "-bag",
                   "-dex", "-autoplay", "-showcase", "-noboss", "-debug", "-forest", "-defend", "-panel", "-pets",
                   "-skins", "-timescale", "-camsize", "-tune", "-quitafter", "-shots", "-outdir", "-export",
                   "-import", "--help", "--version"})
    EXPECT_NE(help.find(opt), std::string::npos) << opt;
  // Every name of -panel, the ones still waiting for their feature marked.
  for (const Game::PanelArgEntry& e : Game::PanelArgs())
    EXPECT_NE(help.find(std::string(" ").append(e.Name).append(e.Open ? "" : "(later)")), std::string::npos) << e.Name;
}

}  // namespace
}  // namespace sb

namespace sb {
namespace {

Game::ArgCheck Check(std::vector<std::string> args) {
  args.insert(args.begin(), "soakbill");
  return Game::CheckArgs(args);
}

// Each bad value stops the start with one line that names the option and the value;
// the ranges are the ones a run can use without stalling or breaking the camera.
TEST(ArgChecks, BadValuesAreRefusedWithTheOptionAndTheValue) {
  const struct {
    std::vector<std::string> Args;
    const char* Refusal;
  } cases[] = {
      {{"-camsize", "0.0001"}, "soakbill: -camsize \"0.0001\" is out of range (1 to 100)"},
      {{"-camsize", "3.4e38"}, "soakbill: -camsize \"3.4e38\" is out of range (1 to 100)"},
      {{"-timescale", "0", "-quitafter", "5"}, "soakbill: -timescale \"0\" is out of range (0.05 to 100)"},
      {{"-timescale", "-2"}, "soakbill: -timescale \"-2\" is out of range (0.05 to 100)"},
      {{"-timescale", "1e-9"}, "soakbill: -timescale \"1e-9\" is out of range (0.05 to 100)"},
      {{"-quitafter", "0"}, "soakbill: -quitafter \"0\" is out of range (more than 0, at most 10000000)"},
      {{"-quitafter", "-5"}, "soakbill: -quitafter \"-5\" is out of range (more than 0, at most 10000000)"},
      {{"-quitafter", "nan"}, "soakbill: -quitafter \"nan\" is not a number"},
      {{"-quitafter", "inf"}, "soakbill: -quitafter \"inf\" is not a number"},
      {{"-quitafter", "30s"}, "soakbill: -quitafter \"30s\" is not a number"},
      {{"-headless", "-quitafter"}, "soakbill: -quitafter needs a value"},
      {{"-shots", "5,x,9"}, "soakbill: -shots \"5,x,9\" entry \"x\" is not a number"},
      {{"-shots", "-1"}, "soakbill: -shots \"-1\" is out of range (0 to 10000000)"},
      {{"-shots", ""}, "soakbill: -shots \"\" is an empty list"},
      {{"-tools", "4,axe"}, "soakbill: -tools \"4,axe\" entry \"axe\" is not a whole number"},
      {{"-tier", "2.5"}, "soakbill: -tier \"2.5\" is not a whole number"},
      {{"-startstage", "99999999999"}, "soakbill: -startstage \"99999999999\" is not a whole number"},
      {{"-showcase", "0"}, "soakbill: -showcase \"0\" is out of range (more than 0, at most 3600)"},
      {{"-seed", "-1"}, "soakbill: -seed \"-1\" is not a whole number from 0 to 18446744073709551615"},
      {{"-size", "540x"}, "soakbill: -size \"540x\" is not a size like 540x960"},
      {{"-size", "20x20"}, "soakbill: -size \"20x20\" is out of range (each side 64 to 8192 pixels)"},
      {{"-panel", "shop"}, "soakbill: -panel \"shop\" is not a panel (skin pet mission train forest load bag "
                           "rides gearon gear geardex sleep goforest godefend defend gotrain supply dexd prestige "
                           "joy siren sirens meta boss goboss sound showcase)"},
      {{"-assets", "/nonexistent/soakbill"}, "soakbill: -assets \"/nonexistent/soakbill\" is not a folder"},
      {{"-outdir", "/proc/soakbill"}, "soakbill: -outdir \"/proc/soakbill\" cannot be created as a folder"},
  };
  for (const auto& c : cases) {
    const Game::ArgCheck r = Check(c.Args);
    EXPECT_EQ(r.Refusal, c.Refusal) << c.Args[0];
    EXPECT_FALSE(r.ListOptions) << c.Args[0];
  }
}

TEST(ArgChecks, UnknownOptionsAndStrayWordsAreRefusedWithTheList) {
  for (const char* bad : {"-bogus", "bogus", "--headless", "-HEADLESS"}) {
    const Game::ArgCheck r = Check({"-headless", bad, "-quitafter", "5"});
    EXPECT_EQ(r.Refusal, std::string("soakbill: unknown option \"") + bad + "\"; the options are:");
    EXPECT_TRUE(r.ListOptions);
  }
  // "-showcase" takes only a number, so a word after it is a stray argument.
  EXPECT_TRUE(Check({"-showcase", "fast"}).ListOptions);
}

// Every option of the help with a usable value starts; the ranges the game clamps into
// are taken with a note, and no options at all is always fine.
TEST(ArgChecks, UsableValuesPassAndClampsAreNoted) {
  const auto dir = std::filesystem::temp_directory_path().string();
  const Game::ArgCheck ok = Check(
      {"-headless", "-seed", "7", "-size", "1080x1920", "-assets", dir, "-fresh", "-startstage", "35", "-squad", "3",
       "-tool", "4", "-tools", "4, 5,9", "-tier", "18", "-bag", "-dex", "-autoplay", "-showcase", "1.5", "-noboss",
       "-debug", "-forest", "-defend", "-panel", "gear", "-pets", "-skins", "-timescale", "0.05", "-camsize", "100",
       "-tune", "FloorGems=12", "-quitafter", "1800", "-shots", "0,5.5,10", "-outdir", dir, "-showcase"});
  EXPECT_EQ(ok.Refusal, "");
  EXPECT_TRUE(ok.Notes.empty());
  EXPECT_EQ(Check({}).Refusal, "");

  const Game::ArgCheck clamped = Check({"-tier", "25", "-squad", "0", "-tools", "-5,42,2", "-startstage", "-4"});
  EXPECT_EQ(clamped.Refusal, "");
  EXPECT_EQ(clamped.Notes, (std::vector<std::string>{"soakbill: -tier 25 taken as 18", "soakbill: -squad 0 taken as 1",
                                                     "soakbill: -tools -5 taken as 0", "soakbill: -tools 42 taken as 9",
                                                     "soakbill: -startstage -4 taken as 1"}));
}

// Every panel the help names is one the check lets through.
TEST(ArgChecks, EveryPanelOfTheHelpIsAccepted) {
  // The names stand on the line after "-panel"'s own, those still waiting marked "(later)".
  const std::string help = Game::HelpText();
  const auto from = help.find("one of:\n");
  ASSERT_NE(from, std::string::npos);
  const auto start = from + 8, end = help.find('\n', start);
  std::istringstream names(help.substr(start, end - start));
  int n = 0;
  for (std::string name; names >> name; ++n) {
    if (const auto later = name.find("(later)"); later != std::string::npos) name.resize(later);
    EXPECT_EQ(Check({"-panel", name}).Refusal, "") << name;
  }
  EXPECT_GT(n, 20);
  EXPECT_EQ(Check({"-export", "code.txt", "-import", "code.txt"}).Refusal, "");
}

// The reader itself, called without the check, still never takes a value that would
// stall a timed run or break the camera.
TEST_F(Args, OutOfRangeValuesNeverReachTheRun) {
  Parsed r({"-camsize", "0.0001", "-timescale", "0", "-quitafter", "-1", "-showcase", "0"});
  EXPECT_EQ(r.a.CamZoom(), 0.f);
  EXPECT_EQ(r.a.BaseTimeScale(), 1.f);
  EXPECT_EQ(Time::Scale(), 1.f);
  EXPECT_LT(r.a.QuitAfter(), 0.f);
  EXPECT_FLOAT_EQ(r.a.ShowEvery(), 3.f);
}

// Every option the help lists is accepted alone with a value of the kind its line names:
// an option listed but not known to the check (or the other way round) fails here.
TEST(ArgChecks, EveryOptionTheHelpListsIsAcceptedWithAUsableValue) {
  const auto dir = std::filesystem::temp_directory_path() / ("soakbill_args_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string record = (dir / "run.txt").string();
  {
    std::ofstream f(record);
    f << "soakbill-record 1 " << Game::AppVersion << "\nseed 9\nstart 1\nclock 1 100 0\nscreen 1 540 960 0 0 540 960\nend 5\n";
  }
  const std::map<std::string, std::string> values = {
      {"N", "3"},         {"WxH", "720x1280"},   {"DIR", dir.string()},  {"A,B,C", "1,2,3"},
      {"[SECONDS]", "2"}, {"NAME", "bag"},       {"X", "2"},             {"NAME=V,...", "FloorGems=12"},
      {"SECONDS", "30"},  {"T1,T2,...", "1,2"},  {"PATH", (dir / "out").string()}, {"FILE", record},
  };
  std::istringstream help(Game::HelpText());
  int listed = 0;
  for (std::string line; std::getline(help, line);) {
    if (line == "Environment:") break;
    if (line.rfind("  -", 0) != 0 || line.rfind("  --  ", 0) == 0) continue;
    std::istringstream words(line);
    std::string name, value;
    words >> name >> value;
    std::vector<std::string> args = {name};
    if (values.count(value)) args.push_back(values.at(value));
    const Game::ArgCheck r = Check(args);
    EXPECT_EQ(r.Refusal, "") << line;
    EXPECT_NE(Game::FindOption(name), nullptr) << name;
    ++listed;
  }
  EXPECT_EQ(listed, 34);
  EXPECT_TRUE(Check({"--help"}).Help);
  EXPECT_TRUE(Check({"-h"}).Help);
  EXPECT_TRUE(Check({"-export", "--help"}).Help == false);  // a file's name, not the option
  EXPECT_TRUE(Check({"--version"}).Version);
  std::filesystem::remove_all(dir);
}

// The help says which environment the game reads and what its exit status means.
TEST(ArgChecks, HelpListsTheEnvironmentAndTheExitStatus) {
  const std::string help = Game::HelpText();
  for (const char* part : {"SOAKBILL_DATA_DIR", "XDG_DATA_HOME", "SOAKBILL_RELEASE_SITE", "SDL_VIDEODRIVER",
                           "SDL_RENDER_DRIVER", "SDL_AUDIODRIVER", "Exit status:", "  0  ", "  1  ", "  2  ", "  3  ",
                           "  --  "})
    EXPECT_NE(help.find(part), std::string::npos) << part;
}

// "--" ends the options: nothing may follow it, since the game takes no file names;
// a refused command line leaves no folder behind, even one -outdir would make.
TEST(ArgChecks, DoubleDashEndsTheOptionsAndARefusalMakesNoFolder) {
  EXPECT_EQ(Check({"-headless", "--"}).Refusal, "");
  EXPECT_EQ(Check({"-fresh", "--", "-bogus"}).Refusal,
            "soakbill: \"-bogus\" after -- is not used; the game takes options only");
  const auto out = std::filesystem::temp_directory_path() / ("soakbill_nofolder_" + std::to_string(::getpid()));
  EXPECT_NE(Check({"-outdir", out.string(), "-tier", "x"}).Refusal, "");
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(Check({"-outdir", out.string()}).Refusal, "");
  EXPECT_TRUE(std::filesystem::is_directory(out));
  std::filesystem::remove_all(out);
}

// The host's options come from the same table: the window, the seed, the assets, and
// which runs may go on headless when no display opens. -export and -import never open a window.
TEST(ArgChecks, HostOptionsComeFromTheSameTable) {
  const HostOptions h = Game::HostOptionsOf(
      std::vector<std::string>{"soakbill", "-seed", "12", "-size", "720x1280", "-assets", "/tmp", "-tier", "3"});
  EXPECT_FALSE(h.Headless);
  EXPECT_TRUE(h.Seeded);
  EXPECT_EQ(h.Seed, 12u);
  EXPECT_EQ(h.Width, 720);
  EXPECT_EQ(h.Height, 1280);
  EXPECT_EQ(h.Assets, "/tmp");
  EXPECT_FALSE(h.Automated);
  for (auto args : std::vector<std::vector<std::string>>{
           {"-quitafter", "5"}, {"-shots", "1"}, {"-autoplay"}, {"-replay", "bug.txt"}})
    EXPECT_TRUE(Game::HostOptionsOf([&] {
                  args.insert(args.begin(), "soakbill");
                  return args;
                }()).Automated)
        << args[0];
  for (const char* file : {"-export", "-import"})
    EXPECT_TRUE(Game::HostOptionsOf(std::vector<std::string>{"soakbill", file, "code.txt"}).Headless) << file;
  // A value is never an option: "-seed" as the name of the export file.
  EXPECT_FALSE(Game::HostOptionsOf(std::vector<std::string>{"soakbill", "-export", "-seed"}).Seeded);
}

}  // namespace
}  // namespace sb
