// The record file: what the writer puts down reads back the same, every command has a
// word of its own, and a foreign or damaged file is refused with the line that is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "automation/command.h"
#include "automation/run_record.h"
#include "platform/os.h"
#include "platform/time.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view Version = "1.2.3";

// A header and the entries every record has, before what a case adds.
std::string File(std::string_view body) {
  std::string s = "soakbill-record 1 1.2.3\nseed 9\nstart 1\nclock 1 100 0\nscreen 1 540 960 0 0 540 960\n";
  s.append(body);
  return s;
}

TEST(RecordFormat, WhatIsWrittenReadsBackTheSame) {
  Time::Reset();
  // The process id keeps test processes running at the same time off each other's file.
  const fs::path path = fs::temp_directory_path() / ("sb_record_" + std::to_string(::getpid()) + ".txt");
  {
    // The block ends the writer's life before the file is read back.
    RecordWriter w;
    ASSERT_TRUE(w.Open(path.string()));
    w.Header(Version);
    // The largest unsigned 64-bit value, which a detour through a signed number or a double would
    // change.
    w.Seed(18446744073709551615ull);
    w.Arg("-tune");
    // Entries are one per line, so the newline has to be escaped, and so does the backslash, or
    // "\2" would read back as an escape.
    w.Arg("a=1, b\\2\nc");
    w.Start(40, true);
    w.PrefInt("comfort_motion", 2);
    w.PrefFloat("bgm_vol", 0.3f);
    w.Save(R"({"stage":12,"name":"a\nb"})");
    // A zone five hours behind UTC, so the offset must keep its sign.
    w.Clock(1, 638400000000000000, -5 * 3600 * Os::TicksPerSecond);
    w.Screen(1, 1080, 2340, 0, 80.5f, 1080, 2200);
    w.Dt(2, 0.016734981);
    // Five arguments, the most a command may take, with negative ones among them.
    w.Commanded(3, Command{CommandKind::GearMove, 1, -1, 2, 4, -1});
    // Command arguments are whole numbers, so a stick position travels as millionths: -0.25
    // becomes -250000.
    w.Commanded(3, Command{CommandKind::Steer, ToMillionths(-0.25f), ToMillionths(1)});
    w.Update(90, "2.0.1");
    // The text's own "\r\n" must survive, although the reader also accepts "\r\n" as the end of a
    // record line.
    w.Clip(91, "SOAKBILL-v1-abc\r\n");
    w.End(120);
  }
  const std::optional<std::string> text = Os::ReadFile(path.string());
  // Removed before the first assertion on the content, so a failing test leaves no file behind.
  fs::remove(path);
  ASSERT_TRUE(text);
  RunRecord r;
  std::string why;
  ASSERT_TRUE(ParseRunRecord(*text, Version, r, why)) << why << "\n" << *text;
  EXPECT_EQ(r.Version, Version);
  EXPECT_EQ(r.Seed, 18446744073709551615ull);
  EXPECT_EQ(r.Args, (std::vector<std::string>{"-tune", "a=1, b\\2\nc"}));
  EXPECT_EQ(r.StartFrame, 40);
  EXPECT_TRUE(r.Waited);
  ASSERT_EQ(r.Prefs.size(), 2u);
  EXPECT_EQ(r.Prefs[0].Key, "comfort_motion");
  EXPECT_FALSE(r.Prefs[0].Float);
  EXPECT_EQ(r.Prefs[0].Int, 2);
  EXPECT_TRUE(r.Prefs[1].Float);
  // Compared exactly: the written digits must be enough to give the same float again.
  EXPECT_EQ(r.Prefs[1].Value, 0.3f);
  EXPECT_EQ(r.Save, std::optional<std::string>(R"({"stage":12,"name":"a\nb"})"));
  ASSERT_EQ(r.Clocks.size(), 1u);
  EXPECT_EQ(r.Clocks[0].Utc, 638400000000000000);
  EXPECT_EQ(r.Clocks[0].Offset, -5 * 3600 * Os::TicksPerSecond);
  ASSERT_EQ(r.Screens.size(), 1u);
  EXPECT_EQ(r.Screens[0].H, 2340);
  EXPECT_EQ(r.Screens[0].SafeY, 80.5f);
  ASSERT_EQ(r.Dts.size(), 1u);
  EXPECT_EQ(r.Dts[0].Dt, 0.016734981);  // exactly: the replay's clock must not drift
  ASSERT_EQ(r.Commands.size(), 2u);
  EXPECT_EQ(r.Commands[0].Cmd, (Command{CommandKind::GearMove, 1, -1, 2, 4, -1}));
  EXPECT_EQ(FromMillionths(r.Commands[1].Cmd.A), -0.25f);
  EXPECT_EQ(r.Updates[0].Text, "2.0.1");
  EXPECT_EQ(r.Clips[0].Text, "SOAKBILL-v1-abc\r\n");
  EXPECT_EQ(r.End, 120);
}

TEST(RecordFormat, EveryCommandHasAWordOfItsOwnThatNamesItBack) {
  std::set<std::string_view> words;
  // Running up to Count brings a kind added before it under these checks without a change here.
  for (int k = 1; k < int(CommandKind::Count); ++k) {
    const CommandInfo& info = InfoOf(CommandKind(k));
    SCOPED_TRACE(info.Name);
    EXPECT_TRUE(words.insert(info.Name).second) << "a word used twice";
    EXPECT_EQ(KindNamed(info.Name), CommandKind(k));
    EXPECT_GE(info.Args, 0);
    EXPECT_LE(info.Args, 5);
  }
  // None answers both for its own word and for an unknown one, so the result alone does not tell
  // them apart.
  EXPECT_EQ(KindNamed("none"), CommandKind::None);
  EXPECT_EQ(KindNamed("nosuch"), CommandKind::None);
}

TEST(RecordFormat, ForeignOrDamagedFilesAreRefusedNamingTheLine) {
  struct Case {
    const char* Name;
    std::string Text;
    const char* Why;  // the start of the refusal
  } cases[] = {
      {"empty", "", "line 1: the record ends without its seed"},
      {"not a record", "hello\n", "line 1: not a soakbill record"},
      {"another format", "soakbill-record 2 1.2.3\n", "line 1: the record is of format 2"},
      {"another version", "soakbill-record 1 1.2.4\n", "line 1: recorded by soakbill 1.2.4, this is 1.2.3"},
      {"unknown entry", File("c 2 hold 0\nwobble 3\n"), "line 7: unknown entry \"wobble\""},
      {"unknown command", File("c 2 fly 0\n"), "line 6: unknown command \"fly\""},
      {"numbers missing", File("c 2 merge 1 2 3\n"), "line 6: the command \"merge\" takes 4 whole numbers"},
      {"numbers too many", File("c 2 box 1\n"), "line 6: more on the line"},
      {"frames backwards", File("c 9 box\nc 8 box\n"), "line 7: frame 8 comes before"},
      {"frame zero", File("dt 0 0.1\n"), "line 6: a frame must be a whole number from 1"},
      {"bad frame time", File("dt 5 -1\n"), "line 6: a frame time must be 0 to 3600 seconds"},
      {"bad escape", File("arg a\\tb\n"), "line 6: a backslash"},
      {"after the end", File("end 9\nc 10 box\n"), "line 7: entries after \"end\""},
      {"no seed", "soakbill-record 1 1.2.3\nstart 1\n", "line 2: the record ends without its seed"},
      {"no screen", "soakbill-record 1 1.2.3\nseed 1\nstart 1\nclock 1 5 0\n",
       "line 4: the record ends without its screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RunRecord r;
    std::string why;
    EXPECT_FALSE(ParseRunRecord(c.Text, Version, r, why));
    // Searching back from position 0 can match only at the start, so the refusal must begin with
    // the expected words and may go on after them.
    EXPECT_EQ(why.rfind(c.Why, 0), 0u) << why;
  }
  // Comments, a Windows line end and a file cut off without its end still read.
  RunRecord r;
  std::string why;
  EXPECT_TRUE(ParseRunRecord(File("# a note\r\nc 2 hold 1\r\n"), Version, r, why)) << why;
  // With no "end" entry End stays -1, which tells a run that was cut off from one that finished.
  EXPECT_EQ(r.End, -1);
  // The note is skipped and not counted as an entry.
  EXPECT_EQ(r.Commands.size(), 1u);
}

// The conversion rounds to the nearest millionth: 0.1234567 is 123456.7 millionths and gives
// 123457, where cutting off would give 123456. Large values stop at 2000000000 either way, that is
// at 2000 units, because 1e9 would need 1e15 and a 32-bit integer ends near 2.147e9.
TEST(RecordFormat, MillionthsCarryTheValuesTheInterfaceRaises) {
  struct Case {
    float In;
    int32_t Want;
  } cases[] = {{0, 0}, {1, 1000000}, {-0.5f, -500000}, {0.1234567f, 123457}, {1e9f, 2000000000}, {-1e9f, -2000000000}};
  for (const Case& c : cases) {
    EXPECT_EQ(ToMillionths(c.In), c.Want) << c.In;
    // Starts from the converted number, not the input, since a clamped input cannot come back.
    // What a record holds must convert to a float and back unchanged, or a replayed command would
    // differ from the recorded one.
    EXPECT_EQ(ToMillionths(FromMillionths(c.Want)), c.Want) << c.In;
  }
  // Converting NaN to an integer is undefined in C++ and a clamp by comparison can let it through,
  // so it needs an answer of its own.
  EXPECT_EQ(ToMillionths(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace sb
