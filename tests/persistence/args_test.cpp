/*
 * Checks how command-line options end up in a Game: each test parses a list of arguments and reads
 * the resulting private state through GameAccess. Besides the values themselves, the tests watch
 * the Fresh flag, which keeps a run with handed-out items away from the player's own record. Some
 * options also write to the global Time and Config, so a test that uses them has to put both back.
 */
#include <gtest/gtest.h>

#include "core/config.h"
#include "core/game_access.h"
#include "platform/log.h"
#include "platform/time.h"

namespace sb {
namespace {

// Parses one argument list into a new Game. The game must stay declared before its accessor, since
// members are initialised in declaration order. A program name is put in front, as in argv, so the
// tests list only the options.
struct Parsed {
  Game game;
  GameAccess a{game};
  explicit Parsed(std::vector<std::string> args) {
    args.insert(args.begin(), "soakbill");
    game.ParseArgs(args);
  }
};

TEST(Args, ValuesAreClampedAndMarkAThrowAwayRun) {
  EXPECT_EQ(Parsed({"-tier", "25"}).a.ForceTier(), 18);
  EXPECT_EQ(Parsed({"-tier", "0"}).a.ForceTier(), 1);
  EXPECT_EQ(Parsed({"-squad", "0"}).a.StartSquad(), 1);
  EXPECT_EQ(Parsed({"-tool", "12"}).a.ForceTool(), 9);
  Parsed neg({"-startstage", "-4"});
  EXPECT_EQ(neg.a.StartStage(), 1);
  EXPECT_TRUE(neg.a.Fresh());
  for (auto opt : {"-squad", "-tool", "-tools", "-tier", "-bag", "-dex", "-autoplay", "-fresh", "-showcase"})
    EXPECT_TRUE(Parsed({opt, "1"}).a.Fresh()) << opt;
  EXPECT_FALSE(Parsed({"-debug", "-noboss"}).a.Fresh());
  // Options that hand out pets, clothes, gear or tools would otherwise write them into
  // the player's own record.
  for (auto opts : std::vector<std::vector<std::string>>{{"-pets"}, {"-skins"}, {"-showcase"},
                                                          {"-panel", "gearon"}, {"-panel", "gear"},
                                                          {"-panel", "geardex"}, {"-panel", "rides"},
                                                          {"-panel", "dexd"}, {"-panel", "prestige"}})
    EXPECT_TRUE(Parsed(opts).a.Fresh()) << opts.back();
  // The made-up "gearonx" shows that a panel name has to match as a whole, not just by its
  // beginning.
  for (auto panel : {"bag", "skin", "load", "gearonx"})
    EXPECT_FALSE(Parsed({"-panel", panel}).a.Fresh()) << panel;
  EXPECT_FALSE(Parsed({"-panel", "gear", "-panel", "load"}).a.Fresh());  // the last one counts
}

TEST(Args, UnparsableValuesAreConsumedAndIgnored) {
  // "7x" is refused outright rather than read as 7, so the stage stays at 1. The closing "-noboss"
  // proves that parsing carries on after the bad values.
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

TEST(Args, ShowcaseTakesItsIntervalOnlyWhenItIsANumber) {
  Parsed with({"-showcase", "1.5", "-noboss"});
  EXPECT_TRUE(with.a.ShowcaseArg());
  EXPECT_FLOAT_EQ(with.a.ShowEvery(), 1.5f);
  // "-debug" is not a number, so the interval keeps its default of 3 seconds. "-noboss" is left
  // out here on purpose, unlike above, so that the check below can only pass through the showcase.
  Parsed without({"-showcase", "-debug"});
  EXPECT_FLOAT_EQ(without.a.ShowEvery(), 3.f);
  EXPECT_TRUE(without.a.NoBoss());  // set by the showcase itself
}

TEST(Args, ShotsQuitTimeScaleAndTune) {
  Time::Reset();
  Parsed r({"-shots", "10,x,5,-1", "-quitafter", "30", "-timescale", "2", "-camsize", "4", "-panel", "bag",
         "-tune", "FloorGems=12"});
  // Of "10,x,5,-1" the unreadable and the negative entry are dropped, and the rest is sorted with
  // the earliest shot first.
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
  // The tuned value and the time scale are global and outlive the parsed game, so without these
  // resets later tests in the same process would see them.
  Config::ResetTune();
  Time::Reset();
}

TEST(Args, HelpListsEveryOption) {
  std::string help = Game::HelpText();
  // The space after "-tool" matters: without it, the entry for "-tools" would satisfy the search
  // too.
  for (auto opt : {"-headless", "-seed", "-fresh", "-startstage", "-squad", "-tool ", "-tools", "-tier", "-bag",
                   "-dex", "-autoplay", "-showcase", "-noboss", "-debug", "-forest", "-defend", "-panel", "-pets",
                   "-skins", "-timescale", "-camsize", "-tune", "-quitafter", "-shots", "-outdir", "-export",
                   "-import", "--help", "--version"})
    EXPECT_NE(help.find(opt), std::string::npos) << opt;
  // Every name of -panel, the ones still waiting for their feature marked.
  for (const Game::PanelArgEntry& e : Game::PanelArgs())
    EXPECT_NE(help.find(" " + std::string(e.Name) + (e.Open ? "" : "(later)")), std::string::npos) << e.Name;
}

}  // namespace
}  // namespace sb
