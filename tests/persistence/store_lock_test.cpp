// Another program holding the store: at the start the game waits for it behind the
// loading screen, and a store still held after the wait makes a throw-away run that
// never writes over the record it could not read; during play a held store delays the
// save without stalling a frame, and the save goes through once the store is free.
#include <memory>

#include "lock_holder.h"
#include "persistence/save_fixture.h"
#include "platform/behaviour.h"
#include "platform/host.h"

namespace sb {
namespace {

// What the game showed and did, kept past the run (the game goes with its scene).
struct Seen {
  bool waited = false;  // a frame stepped while the start waited for the store
  bool fresh = false;
  std::string notice, log;
};
Seen g_seen;

class Probe : public Behaviour {
 public:
  void Step() override {
    Game* g = Bootstrap::Instance();
    if (!g) return;
    g_seen.waited = g_seen.waited || g->StoreWaiting();
    g_seen.fresh = g->Fresh();
    g_seen.notice = g->UnsavedNotice();
    g_seen.log = g->EventLog();
  }
};
std::unique_ptr<Probe> g_probe;

class StoreLock : public SaveTest {
 protected:
  std::string Path() const { return Prefs_.Dir + "/prefs.db"; }

  // A player's stage-5 record with its backups, left on disk as the last run left it;
  // the store is closed so the next start opens it as the game does.
  void LeaveRecord() {
    Store(Record(R"("stage":5,"best":5,"coins":77)"));
    for (int i = 0; i < Game::BackupCount; ++i) Store(Record(R"("stage":5,"best":5)"), Game::BackupKey(i));
    Prefs().Close();
  }
  // A whole headless start that plays a few seconds of game clock.
  // exitCode: the status the run must end with.
  void Start(std::vector<const char*> extra = {}, int exitCode = 0) {
    g_seen = {};
    std::vector<const char*> argv = {"soakbill", "-headless", "-quitafter", "3"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    ASSERT_EQ(Host::Run(int(argv.size()), const_cast<char**>(argv.data()),
                        [] {
                          Bootstrap::Ensure();
                          g_probe = std::make_unique<Probe>();
                        }, Game::HostOptionsOf(int(argv.size()), const_cast<char**>(argv.data()))),
              exitCode);
    g_probe.reset();
    Prefs().Close();
  }
  // The stage of every record on disk: the main one, then the backups.
  std::vector<int> StagesOnDisk() const {
    KeyValueStore s;
    std::vector<int> stages;
    if (!s.Open(Path())) return stages;
    for (int i = -1; i < Game::BackupCount; ++i) {
      SaveData d;
      stages.push_back(ParseRecord(s.GetString(i < 0 ? Game::SaveKey : Game::BackupKey(i)), d) ? -1 : d.stage);
    }
    return stages;
  }
};

TEST_F(StoreLock, AStoreHeldAcrossTheStartIsNeverWrittenOver) {
  LeaveRecord();
  {
    LockHolder lock(Path());
    ASSERT_TRUE(lock.Held());
    Start();
  }
  EXPECT_TRUE(g_seen.waited);
  EXPECT_TRUE(g_seen.fresh);
  EXPECT_EQ(g_seen.notice, "다른 프로그램이 저장을 쓰고 있어서 이번 판은 저장되지 않아요");
  EXPECT_EQ(g_seen.log.find("\nload,"), std::string::npos) << g_seen.log;
  EXPECT_TRUE(ErrorLogged("stayed locked by another program")) << AllErrors();
  EXPECT_EQ(StagesOnDisk(), (std::vector<int>{5, 5, 5, 5}));

  // The next start, with the store free, plays on from the record.
  Errors.clear();
  Start();
  EXPECT_FALSE(g_seen.fresh);
  EXPECT_TRUE(g_seen.notice.empty());
  EXPECT_NE(g_seen.log.find("\nload,0.00,stage 5 "), std::string::npos) << g_seen.log;
  EXPECT_TRUE(Errors.empty()) << AllErrors();
}

// An export asked of a store that stayed held would be the code of a new game.
TEST_F(StoreLock, NoCodeIsExportedFromAStoreThatStayedHeld) {
  LeaveRecord();
  const std::string file = Prefs_.Dir + "/code.txt";
  {
    LockHolder lock(Path());
    ASSERT_TRUE(lock.Held());
    Start({"-export", file.c_str()}, 1);  // a command that failed
  }
  EXPECT_FALSE(Os::FileExists(file));
  EXPECT_TRUE(WarningLogged("export: no code written")) << AllErrors();
  EXPECT_EQ(StagesOnDisk(), (std::vector<int>{5, 5, 5, 5}));
}

TEST_F(StoreLock, AStoreFreedDuringTheWaitLoadsTheRecord) {
  LeaveRecord();
  LockHolder lock(Path(), 700);
  ASSERT_TRUE(lock.Held());
  Start();
  EXPECT_TRUE(g_seen.waited);
  EXPECT_FALSE(g_seen.fresh);
  EXPECT_TRUE(g_seen.notice.empty());
  EXPECT_NE(g_seen.log.find("\nload,"), std::string::npos) << g_seen.log;
  EXPECT_TRUE(Errors.empty()) << AllErrors();
}

TEST_F(StoreLock, ALockDuringPlayDelaysTheSaveUntilItGoes) {
  Store(Record(R"("stage":5)"));
  Started s(false);
  ASSERT_TRUE(s.loaded);
  s.a.Stage() = 7;
  {
    LockHolder lock(Path());
    ASSERT_TRUE(lock.Held());
    s.game->Save();
    for (int i = 0; i < 3; ++i) s.game->TickSave(Game::FlushRetrySecs);
    EXPECT_TRUE(Prefs().HasPendingChanges());
  }
  s.game->TickSave(Game::FlushRetrySecs);  // the retry after the lock goes
  EXPECT_FALSE(Prefs().HasPendingChanges());
  EXPECT_TRUE(Errors.empty()) << AllErrors();
  Prefs().Close();
  EXPECT_EQ(StagesOnDisk()[0], 7);
}

}  // namespace
}  // namespace sb
