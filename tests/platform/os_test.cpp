/*
 * Exercises the Os functions against the real system: clock, battery, data folder, file writing
 * and web address checks. Clock tests compare two readings taken moments apart, so they allow some
 * slack. File tests derive from OsFiles, which gives each one its own temporary folder and deletes
 * it afterwards. Tests that change environment variables do so through an EnvScope, whose
 * destructor restores them, since the environment belongs to the whole process and would leak into
 * later tests.
 */
#include "platform/os.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <stdlib.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>

#include "test_context.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back afterwards.
class EnvScope {
 public:
  // A null value removes the variable. The old value is saved on the first call for a name only;
  // saving again on a later call would record a value set by the test as the one to restore. An
  // empty optional remembers that the variable did not exist.
  void Set(const char* name, const char* value) {
    if (!_saved.count(name)) {
      const char* old = std::getenv(name);
      _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvScope() {
    for (auto& [name, value] : _saved)
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    // TZ may be among the restored names, and the C library keeps the zone it last loaded until
    // tzset reads the variable again.
    tzset();
  }

 private:
  std::map<std::string, std::optional<std::string>> _saved;
};

class OsFiles : public TestContext {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/sb_os_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Dir = pattern;
  }
  void TearDown() override { fs::remove_all(Dir); }
  std::string Dir;
};

TEST(OsClock, TicksCountFromYearOne) {
  // Ten million ticks make a second: the 62135596800 seconds from year one to 1970 times 10000000
  // give 621355968000000000.
  EXPECT_EQ(Os::TicksFromUnix(0), 621355968000000000);
  EXPECT_EQ(Os::TicksFromUnix(86400), 621355968000000000 + Os::TicksPerDay);
  EXPECT_EQ(Os::TicksFromUnix(-62135596800), 0);  // 0001-01-01 00:00
  // 2026-12-23 10:45:12 UTC, counted from year one by a calendar library.
  EXPECT_EQ(Os::TicksFromUnix(1798022712), 639336195120000000);
  int64_t now = Os::UtcTicks();
  // time() drops the fraction of a second and the clock moves on between the two calls, hence the
  // two seconds of slack.
  EXPECT_NEAR(double(now), double(Os::TicksFromUnix(time(nullptr))), 2.0 * Os::TicksPerSecond);
}

TEST(OsClock, DayStampIsTheMidnightStartingTheDay) {
  // A multiple of 86400 seconds is a UTC midnight. The cases then step over its edges: the last
  // tick of the day still belongs to it, and one tick before it belongs to the day before.
  const int64_t day = Os::TicksFromUnix(20000 * 86400);
  struct Case {
    int64_t ticks, stamp;
  };
  const Case cases[] = {
      {day, day}, {day + 1, day}, {day + Os::TicksPerDay - 1, day}, {day - 1, day - Os::TicksPerDay}};
  for (const Case& c : cases) EXPECT_EQ(Os::DayStampOf(c.ticks), c.stamp) << c.ticks;

  // The stamp is taken before the time. In the other order, a midnight between the calls would
  // make the difference negative.
  int64_t stamp = Os::LocalDayStamp();
  EXPECT_EQ(stamp % Os::TicksPerDay, 0);
  int64_t intoDay = Os::LocalTicks() - stamp;
  EXPECT_GE(intoDay, 0);
  EXPECT_LT(intoDay, Os::TicksPerDay + Os::TicksPerSecond);  // midnight may pass between the calls
}

TEST(OsClock, LocalTimeFollowsTheZone) {
  EnvScope env;
  struct Case {
    const char* tz;
    int64_t offsetSeconds;
  };
  // In these POSIX zone strings the sign counts westward, so KST-9 is nine hours ahead of UTC and
  // NST+3:30 is three and a half hours behind, or -12600 seconds.
  const Case cases[] = {{"UTC0", 0}, {"KST-9", 9 * 3600}, {"NST+3:30", -(3 * 3600 + 1800)}};
  for (const Case& c : cases) {
    env.Set("TZ", c.tz);
    int64_t offset = Os::LocalTicks() - Os::UtcTicks();
    EXPECT_NEAR(double(offset), double(c.offsetSeconds * Os::TicksPerSecond), double(Os::TicksPerSecond))
        << c.tz;
  }
  env.Set("TZ", "KST-9");
  std::string clock = Os::LocalClockText();
  ASSERT_EQ(clock.size(), 8u) << clock;
  // isdigit is undefined for negative values, which a plain char may hold, hence the cast.
  for (int i : {0, 1, 3, 4, 6, 7}) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(clock[i]))) << clock;
  EXPECT_TRUE(clock[2] == ':' && clock[5] == ':') << clock;
  EXPECT_LT(std::stoi(clock.substr(3, 2)), 60);
  EXPECT_LT(std::stoi(clock.substr(6, 2)), 60);
  // Ticks start at a midnight, so whole hours modulo 24 give the hour of the day. At 10:45 UTC
  // this yields (10 + 9) % 24 = 19.
  int64_t hour = (Os::UtcTicks() / (3600 * Os::TicksPerSecond) + 9) % 24;
  int shown = std::stoi(clock.substr(0, 2));
  EXPECT_TRUE(shown == hour || shown == (hour + 1) % 24) << clock;  // an hour may turn in between
}

TEST(OsDevice, BatteryIsAFractionOrUnknown) {
  // The result depends on the machine, so just the range is checked: exactly -1 for unknown, or 0
  // to 1 with both ends included.
  float b = Os::Battery();
  EXPECT_TRUE(b == -1.f || (b >= 0.f && b <= 1.f)) << b;
}

TEST_F(OsFiles, DataDirFollowsTheEnvironment) {
  struct Case {
    const char *data, *xdg, *home;
    std::string expected;
  };
  // A null leaves the variable unset and "" sets it to nothing; either way the next source is
  // used. The first variable names the folder itself, the other two get a subfolder added, and a
  // relative XDG path is passed over.
  const Case cases[] = {
      {"/given/by/env", "/xdg", "/home/duck", "/given/by/env"},
      {"/trailing/", nullptr, "/home/duck", "/trailing"},
      {"", "/xdg", "/home/duck", "/xdg/soakbill"},
      {nullptr, "", "/home/duck", "/home/duck/.local/share/soakbill"},
      {nullptr, "relative/xdg", "/home/duck", "/home/duck/.local/share/soakbill"},
  };
  EnvScope env;
  for (const Case& c : cases) {
    // Moves absolute paths under the temporary folder, because DataDir creates what it returns:
    // /xdg becomes Dir + "/xdg". Empty and relative values pass unchanged, since being so is what
    // those rows test.
    auto under = [&](const char* p) { return p && *p == '/' ? Dir + p : std::string(p ? p : ""); };
    std::string data = under(c.data), xdg = under(c.xdg), home = under(c.home);
    env.Set("SOAKBILL_DATA_DIR", c.data ? data.c_str() : nullptr);
    env.Set("XDG_DATA_HOME", c.xdg ? xdg.c_str() : nullptr);
    env.Set("HOME", home.c_str());
    // Must come after the variables are set and before DataDir is asked, so that each row is
    // answered from its own environment.
    Os::ResetDataDirForTests();
    EXPECT_EQ(Os::DataDir(), Dir + c.expected);
    EXPECT_TRUE(fs::is_directory(Os::DataDir())) << "not created: " << Os::DataDir();
  }
}

TEST_F(OsFiles, WriteFileReplacesTheWholeFileAndLeavesNoTemporary) {
  std::string path = Dir + "/save.json";
  // The explicit length of 4 keeps the zero byte and what follows it.
  std::string binary("a\0b\xff", 4);
  // The long content goes first: if the second write merely overwrote the beginning, the remaining
  // x characters would show up in the read.
  ASSERT_TRUE(Os::WriteFile(path, std::string(100000, 'x')));
  ASSERT_TRUE(Os::WriteFile(path, binary));
  EXPECT_EQ(Os::ReadFile(path), binary);
  int entries = 0;
  for (auto& e : fs::directory_iterator(Dir)) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1);

  EXPECT_FALSE(Os::WriteFile(Dir + "/missing/folder/save.json", "x"));
  EXPECT_FALSE(Os::ReadFile(Dir + "/nothing.txt").has_value());
  EXPECT_FALSE(Os::ReadFile(Dir).has_value());  // a folder is no file
}

// A link is written through, whether it names its target from its own folder or from
// the root, through another link or to a file not there yet; the link itself stays.
// What is not a plain file (a device, a folder, a pipe, a link loop) is never replaced.
TEST_F(OsFiles, WriteFileWritesThroughLinksAndRefusesWhatIsNoPlainFile) {
  fs::create_directories(Dir + "/real");
  const std::string target = Dir + "/real/code.txt";
  ASSERT_TRUE(Os::WriteFile(target, "old"));
  fs::create_symlink("real/code.txt", Dir + "/relative");
  fs::create_symlink(target, Dir + "/absolute");
  fs::create_symlink(Dir + "/relative", Dir + "/twice");
  fs::create_symlink("real/new.txt", Dir + "/dangling");
  // Each pass writes the name of the link as content, so a write that misses the target leaves the
  // previous text there and is noticed.
  for (const char* link : {"relative", "absolute", "twice"}) {
    ASSERT_TRUE(Os::WriteFile(Dir + "/" + link, link)) << link;
    EXPECT_TRUE(fs::is_symlink(Dir + "/" + link)) << link;
    EXPECT_EQ(Os::ReadFile(target), link);
  }
  ASSERT_TRUE(Os::WriteFile(Dir + "/dangling", "new"));
  EXPECT_TRUE(fs::is_symlink(Dir + "/dangling"));
  EXPECT_EQ(Os::ReadFile(Dir + "/real/new.txt"), "new");

  fs::create_symlink("/dev/null", Dir + "/device");
  // This link names itself, so following it never arrives at a file.
  fs::create_symlink(Dir + "/loop", Dir + "/loop");
  // Opening a pipe for writing normally blocks until someone reads it, so WriteFile has to
  // recognise it first or this test would hang.
  ASSERT_EQ(::mkfifo((Dir + "/pipe").c_str(), 0600), 0);
  for (const std::string& p : {Dir + "/device", Dir + "/loop", Dir + "/pipe", Dir + "/real", std::string("/dev/null")})
    EXPECT_FALSE(Os::WriteFile(p, "x")) << p;
  EXPECT_TRUE(fs::is_symlink(Dir + "/device"));
  EXPECT_TRUE(fs::is_fifo(Dir + "/pipe"));
  EXPECT_TRUE(fs::is_directory(Dir + "/real"));
  // No temporary left anywhere.
  int entries = 0;
  // Looks through subfolders too, as a temporary could lie beside the link or beside its target.
  // The check relies on temporary names containing ".tmp-"; if WriteFile names them differently,
  // this text must change with it.
  for (auto& e : fs::recursive_directory_iterator(Dir)) entries += e.path().string().find(".tmp-") != std::string::npos;
  EXPECT_EQ(entries, 0);
}

TEST_F(OsFiles, AppendMakeDirsAndExists) {
  std::string folder = Dir + "/a/b/c";
  ASSERT_TRUE(Os::MakeDirs(folder));
  EXPECT_TRUE(Os::MakeDirs(folder));  // already there is fine
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_FALSE(Os::FileExists(folder));

  std::string log = folder + "/errors.txt";
  EXPECT_FALSE(Os::FileExists(log));
  ASSERT_TRUE(Os::AppendFile(log, "one\n"));
  ASSERT_TRUE(Os::AppendFile(log, "two\n"));
  EXPECT_TRUE(Os::FileExists(log));
  EXPECT_EQ(Os::ReadFile(log), "one\ntwo\n");
  // A plain file stands in the middle of this path, so no folder can be made beneath it.
  EXPECT_FALSE(Os::MakeDirs(log + "/under/a/file"));
}

TEST(OsUrl, OnlyWebAddressesAreOpened) {
  // The scheme may be in capitals, and bytes beyond ASCII are allowed in the path.
  const char* accepted[] = {"https://example.com", "http://a.b/path?q=1#f", "HTTPS://EXAMPLE.COM/업데이트"};
  for (const char* url : accepted) EXPECT_TRUE(Os::IsWebUrl(url)) << url;
  // Besides other schemes, this covers a missing host, spaces and control characters (a newline,
  // 0x7f), a leading space, and slashes that are missing or turned the wrong way.
  const char* refused[] = {"file:///x",       "javascript:alert(1)", "xdg-open /etc/passwd", "",
                           "https://",        "http:///etc/passwd",  "https://a b",          "https://a\nb",
                           "ftp://host/file", "mailto:duck@pond",    " https://x",           "https:\\\\x",
                           "http:/x",         "data:text/html,hi",   "https://x/\x7f"};
  for (const char* url : refused) EXPECT_FALSE(Os::IsWebUrl(url)) << url;
  // Refused before anything reaches the desktop.
  EXPECT_FALSE(Os::OpenUrl("file:///x"));
  EXPECT_FALSE(Os::OpenUrl("javascript:alert(1)"));
}

}  // namespace
}  // namespace sb
