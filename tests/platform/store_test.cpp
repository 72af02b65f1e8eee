#include "platform/store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <functional>

#include "lock_holder.h"
#include "platform/os.h"
#include "test_context.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

class StoreTest : public TestContext {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sb_store_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Dir = pattern;
    Path = Dir + "/prefs.db";
  }
  void TearDown() override { fs::remove_all(Dir); }

  // Files moved aside, oldest name first.
  std::vector<std::string> AsideFiles() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(Dir)) {
      std::string name = e.path().filename();
      if (name.rfind("prefs.db.corrupt-", 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // A flushed store holding a save large enough to spill over several pages.
  void WriteStore() {
    KeyValueStore s;
    ASSERT_TRUE(s.Open(Path));
    s.SetString("save", std::string(20000, 's'));
    s.SetInt("music", 3);
    ASSERT_TRUE(s.Flush());
  }

  std::string Dir, Path;
};

TEST_F(StoreTest, EachTypeSurvivesAReopen) {
  const std::string save = std::string("{\"name\":\"오리\",\"bytes\":\"") + std::string("a\0b", 3) + "\"}";
  {
    KeyValueStore s;
    ASSERT_TRUE(s.Open(Path));
    s.SetString("save", save);
    s.SetInt("music", -7);
    s.SetFloat("volume", 0.1f);
    s.SetFloat("negZero", -0.f);
    EXPECT_EQ(s.GetString("save"), save);  // visible before any flush
    ASSERT_TRUE(s.Flush());
  }
  KeyValueStore s;
  ASSERT_TRUE(s.Open(Path));
  EXPECT_EQ(s.GetString("save"), save);
  EXPECT_EQ(s.GetInt("music"), -7);
  EXPECT_EQ(std::bit_cast<uint32_t>(s.GetFloat("volume")), std::bit_cast<uint32_t>(0.1f));
  EXPECT_EQ(std::bit_cast<uint32_t>(s.GetFloat("negZero", 1)), std::bit_cast<uint32_t>(-0.f));
  EXPECT_TRUE(Errors.empty());
}

TEST_F(StoreTest, MissingKeysAndOtherTypesGiveTheDefault) {
  KeyValueStore s;
  ASSERT_TRUE(s.Open(Path));
  s.SetInt("n", 5);
  s.SetFloat("f", 2.5f);
  s.SetString("t", "7");
  EXPECT_EQ(s.GetInt("missing", 9), 9);
  EXPECT_EQ(s.GetString("n", "d"), "d");
  EXPECT_EQ(s.GetFloat("n", -1), -1);
  EXPECT_EQ(s.GetInt("f", -1), -1);
  EXPECT_EQ(s.GetInt("t", -1), -1);  // "7" is text, not a number
  EXPECT_EQ(s.GetFloat("t", -1), -1);
  // Setting another type replaces the value, on disk too.
  s.SetString("n", "five");
  ASSERT_TRUE(s.Flush());
  s.Close();
  ASSERT_TRUE(s.Open(Path));
  EXPECT_EQ(s.GetInt("n", -1), -1);
  EXPECT_EQ(s.GetString("n"), "five");
}

TEST_F(StoreTest, ReopenKeepsFlushedValuesAndLosesTheRest) {
  KeyValueStore s;
  ASSERT_TRUE(s.Open(Path));
  s.SetInt("a", 1);
  ASSERT_TRUE(s.Flush());
  s.SetInt("a", 2);
  s.SetInt("b", 3);
  s.Close();
  ASSERT_TRUE(s.Open(Path));
  EXPECT_EQ(s.GetInt("a"), 1);
  EXPECT_FALSE(s.HasKey("b"));
}

TEST_F(StoreTest, DeletesReachTheDiskAtTheNextFlush) {
  KeyValueStore s;
  ASSERT_TRUE(s.Open(Path));
  for (const char* key : {"a", "b", "c"}) s.SetInt(key, 1);
  ASSERT_TRUE(s.Flush());
  s.DeleteKey("a");
  EXPECT_FALSE(s.HasKey("a"));
  ASSERT_TRUE(s.Flush());
  s.Close();
  ASSERT_TRUE(s.Open(Path));
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_TRUE(s.HasKey("b"));

  s.DeleteAll();
  s.SetInt("d", 4);
  EXPECT_FALSE(s.HasKey("b"));
  ASSERT_TRUE(s.Flush());
  s.Close();
  ASSERT_TRUE(s.Open(Path));
  EXPECT_FALSE(s.HasKey("b"));
  EXPECT_FALSE(s.HasKey("c"));
  EXPECT_EQ(s.GetInt("d"), 4);
}

TEST_F(StoreTest, FlushWithNothingNewLeavesTheFileUntouched) {
  KeyValueStore s;
  ASSERT_TRUE(s.Open(Path));
  s.SetString("save", "{}");
  s.SetFloat("volume", 0.5f);
  ASSERT_TRUE(s.Flush());
  auto before = Os::ReadFile(Path);
  ASSERT_TRUE(before.has_value());
  // The same values again are no change; the database's commit counter would move
  // if a transaction were written anyway.
  s.SetString("save", "{}");
  s.SetFloat("volume", 0.5f);
  s.DeleteKey("never-set");
  EXPECT_FALSE(s.HasPendingChanges());
  EXPECT_TRUE(s.Flush());
  EXPECT_EQ(Os::ReadFile(Path), before);
}

TEST_F(StoreTest, DamagedFilesAreMovedAsideIntactAndAFreshStoreStarts) {
  // Each case leaves a journal beside the file: the empty one the store keeps between
  // flushes, or leftovers of whatever wrecked the file; it must move aside with it.
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* journal;
  };
  const Case cases[] = {
      {"garbage", [](std::string& bytes) { bytes = "this was never a database, just some garbage bytes\n"; },
       "leftover journal bytes"},
      {"damaged page", [](std::string& bytes) { std::memset(bytes.data() + 4096, 0x5A, 4096); }, ""},
      {"foreign table",
       [](std::string& bytes) {
         size_t at = bytes.find("value)");  // the table's own CREATE statement
         ASSERT_NE(at, std::string::npos);
         bytes.replace(at, 6, "vaxue)");
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteStore();
    std::string bytes = *Os::ReadFile(Path);
    c.damage(bytes);
    ASSERT_TRUE(Os::WriteFile(Path, bytes));
    ASSERT_TRUE(Os::WriteFile(Path + "-journal", c.journal));
    Errors.clear();

    KeyValueStore s;
    EXPECT_TRUE(s.Open(Path));
    EXPECT_FALSE(s.HasKey("music"));
    auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 2u);  // the file and its journal
    EXPECT_EQ(Os::ReadFile(Dir + "/" + aside[0]), bytes);
    EXPECT_EQ(aside[1], aside[0] + "-journal");
    EXPECT_EQ(Os::ReadFile(Dir + "/" + aside[1]), c.journal);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors[0].find(aside[0]), std::string::npos) << Errors[0];

    s.SetInt("music", 8);
    ASSERT_TRUE(s.Flush());
    s.Close();
    ASSERT_TRUE(s.Open(Path));
    EXPECT_EQ(s.GetInt("music"), 8);
    s.Close();
    for (auto& name : aside) fs::remove(Dir + "/" + name);
    fs::remove(Path);
  }
}

TEST_F(StoreTest, ASecondDamagedFileNeverOverwritesTheFirst) {
  for (const char* garbage : {"first bad file", "second bad file"}) {
    ASSERT_TRUE(Os::WriteFile(Path, garbage));
    KeyValueStore s;
    EXPECT_TRUE(s.Open(Path));
  }
  std::vector<std::string> aside;
  for (auto& name : AsideFiles())
    if (name.find("-journal") == std::string::npos) aside.push_back(name);
  ASSERT_EQ(aside.size(), 2u);
  std::string contents = *Os::ReadFile(Dir + "/" + aside[0]) + "|" + *Os::ReadFile(Dir + "/" + aside[1]);
  EXPECT_TRUE(contents == "first bad file|second bad file" || contents == "second bad file|first bad file")
      << contents;
}

// A file another program holds at Open is left in place and never written over: its
// values were never read, so nothing set meanwhile may replace them. Retry reads it
// once it comes free, and its values win over what was set while it was locked.
TEST_F(StoreTest, AFileLockedAtOpenIsNeverWrittenOverUntilRead) {
  WriteStore();
  const std::string bytes = *Os::ReadFile(Path);
  LockHolder lock(Path);
  ASSERT_TRUE(lock.Held());
  KeyValueStore s;
  EXPECT_FALSE(s.Open(Path));  // at once: Open never waits on a lock
  EXPECT_TRUE(s.Locked());
  EXPECT_TRUE(s.Unread());
  EXPECT_TRUE(Errors.empty()) << "a lock is no failure yet";
  EXPECT_TRUE(AsideFiles().empty());
  s.SetInt("music", 4);  // usable in memory
  s.SetString("save", "a new game");
  EXPECT_EQ(s.GetInt("music"), 4);
  EXPECT_FALSE(s.Flush());
  EXPECT_FALSE(s.Retry());

  lock.Release();
  EXPECT_FALSE(s.Flush()) << "the file is free now, but it was never read";
  EXPECT_EQ(Os::ReadFile(Path), bytes);
  ASSERT_TRUE(s.Retry());
  EXPECT_FALSE(s.Unread());
  EXPECT_EQ(s.GetInt("music"), 3);
  EXPECT_EQ(s.GetString("save"), std::string(20000, 's'));
  s.SetInt("music", 5);
  EXPECT_TRUE(s.Flush());
  KeyValueStore again;
  ASSERT_TRUE(again.Open(Path));
  EXPECT_EQ(again.GetInt("music"), 5);
  EXPECT_EQ(again.GetString("save"), std::string(20000, 's'));
  EXPECT_TRUE(Errors.empty());
}

// A lock taken while the store is open delays a flush without waiting on it: the
// changes stay pending, the trouble is told once as a warning, and the next flush after
// the lock goes writes them.
TEST_F(StoreTest, ALockDuringPlayDelaysTheFlushWithoutWaiting) {
  WriteStore();
  KeyValueStore s;
  ASSERT_TRUE(s.Open(Path));
  {
    LockHolder lock(Path);
    ASSERT_TRUE(lock.Held());
    s.SetInt("music", 9);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.Flush());
    EXPECT_TRUE(s.HasPendingChanges());
    EXPECT_EQ(Warnings.size(), 1u);
  }
  EXPECT_TRUE(s.Flush());
  EXPECT_FALSE(s.HasPendingChanges());
  EXPECT_EQ(Warnings.size(), 2u);  // and once that it saved again
  EXPECT_TRUE(Errors.empty());
  KeyValueStore again;
  ASSERT_TRUE(again.Open(Path));
  EXPECT_EQ(again.GetInt("music"), 9);
}

// Values of a type the store does not keep are read, never taken for missing keys:
// Text gives their digits, so a caller can keep them before anything overwrites them.
TEST_F(StoreTest, ValuesOfOtherTypesAreReadAndKeptAsText) {
  WriteStore();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO kv VALUES('small', 5), ('big', 5000000000), ('none', NULL), "
                           "('real', 2.5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  KeyValueStore s;
  ASSERT_TRUE(s.Open(Path));
  const struct {
    const char* Key;
    const char* Text;
  } cases[] = {{"small", "5"}, {"big", "5000000000"}, {"none", ""}, {"real", "2.5"}, {"music", "3"}};
  for (const auto& c : cases) {
    EXPECT_TRUE(s.HasKey(c.Key)) << c.Key;
    EXPECT_EQ(s.Text(c.Key), c.Text) << c.Key;
    EXPECT_EQ(s.GetString(c.Key, "def"), "def") << c.Key;
  }
  EXPECT_EQ(s.GetInt("big", -1), -1);
  EXPECT_EQ(s.Text("save"), std::string(20000, 's'));
  // Untouched, they stay as they were through later flushes.
  s.SetInt("music", 4);
  ASSERT_TRUE(s.Flush());
  KeyValueStore again;
  ASSERT_TRUE(again.Open(Path));
  EXPECT_EQ(again.Text("big"), "5000000000");
  EXPECT_TRUE(again.HasKey("none"));
  EXPECT_TRUE(Errors.empty());
}

// A throw-away run's store: usable, but no file or folder ever appears.
TEST_F(StoreTest, AMemoryStoreNeverTouchesTheDisk) {
  const char* old = std::getenv("SOAKBILL_DATA_DIR");
  std::string saved = old ? old : "";
  setenv("SOAKBILL_DATA_DIR", (Dir + "/data").c_str(), 1);
  Os::ResetDataDirForTests();
  KeepPrefsInMemory();
  KeyValueStore& prefs = Prefs();
  EXPECT_TRUE(prefs.InMemory());
  prefs.SetInt("music", 1);
  EXPECT_EQ(prefs.GetInt("music"), 1);
  EXPECT_FALSE(prefs.Flush());
  EXPECT_EQ(&Prefs(), &prefs);
  EXPECT_FALSE(fs::exists(Dir + "/data"));
  EXPECT_TRUE(Errors.empty());
  prefs.Close();
  if (old)
    setenv("SOAKBILL_DATA_DIR", saved.c_str(), 1);
  else
    unsetenv("SOAKBILL_DATA_DIR");
}

TEST_F(StoreTest, AKillDuringFlushLeavesOneWholeFlush) {
  // A child saves in a loop, each flush writing a save and its round number together;
  // killed at some point, the store must hold one flush entirely, never a mix.
  for (int attempt = 0; attempt < 3; ++attempt) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
      KeyValueStore s;
      if (!s.Open(Path)) _exit(2);
      for (int round = 1;; ++round) {
        s.SetString("save", std::string(50000, char('a' + round % 26)));
        s.SetInt("round", round);
        if (!s.Flush()) _exit(3);
        if (round == 1 && write(ready[1], "x", 1) != 1) _exit(4);
      }
    }
    ASSERT_GT(child, 0);
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    usleep(useconds_t(1000 + attempt * 7000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself: " << status;

    KeyValueStore s;
    ASSERT_TRUE(s.Open(Path));
    int round = s.GetInt("round");
    ASSERT_GE(round, 1);
    EXPECT_EQ(s.GetString("save"), std::string(50000, char('a' + round % 26))) << "round " << round;
    EXPECT_TRUE(AsideFiles().empty());
  }
  EXPECT_TRUE(Errors.empty());
}

TEST_F(StoreTest, PrefsLivesInTheDataFolder) {
  const char* old = std::getenv("SOAKBILL_DATA_DIR");
  std::string saved = old ? old : "";
  setenv("SOAKBILL_DATA_DIR", (Dir + "/data").c_str(), 1);
  Os::ResetDataDirForTests();
  KeyValueStore& prefs = Prefs();
  EXPECT_EQ(prefs.Path(), Dir + "/data/prefs.db");
  EXPECT_TRUE(prefs.IsOpen());
  EXPECT_EQ(&Prefs(), &prefs);
  prefs.SetInt("music", 1);
  EXPECT_TRUE(prefs.Flush());
  EXPECT_TRUE(Os::FileExists(Dir + "/data/prefs.db"));
  prefs.Close();
  if (old)
    setenv("SOAKBILL_DATA_DIR", saved.c_str(), 1);
  else
    unsetenv("SOAKBILL_DATA_DIR");
}

}  // namespace
}  // namespace sb
