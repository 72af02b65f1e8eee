// Opens the store of a data folder the way the game's next start would, and prints the
// stage of its record. For the kill test: exit 0 "stage N" when the store opens cleanly
// and the record reads; 1 when the store is damaged or cannot be opened; 2 when there
// is no record; 3 when the record does not read.
//   save_check DATA_DIR
// With --hold it plays the other program instead (a backup tool, a sync client): it
// takes the store's exclusive lock, as soon as the game lets it, for MS milliseconds.
//   save_check --hold DATA_DIR MS
#include <sqlite3.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/game.h"
#include "persistence/save_data.h"
#include "platform/log.h"
#include "platform/store.h"

namespace {

int Hold(const std::string& dir, int ms) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((dir + "/prefs.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::printf("hold: %s\n", db ? sqlite3_errmsg(db) : "no store");
    sqlite3_close(db);
    return 1;
  }
  sqlite3_busy_timeout(db, 10000);
  const int rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    struct timespec t = {ms / 1000, long(ms % 1000) * 1000000L};
    nanosleep(&t, nullptr);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  } else {
    std::printf("hold: %s\n", sqlite3_errmsg(db));
  }
  sqlite3_close(db);
  return rc == SQLITE_OK ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--hold") return Hold(argv[2], std::atoi(argv[3]));
  if (argc != 2) {
    std::fprintf(stderr, "usage: save_check DATA_DIR | save_check --hold DATA_DIR MS\n");
    return 1;
  }
  sb::Logs::SetEcho(false);
  std::string problem;
  sb::Logs::Subscribe(&problem, [&](const std::string& msg, const std::string&, sb::LogType type) {
    if (type == sb::LogType::Error && problem.empty()) problem = msg;
  });
  sb::KeyValueStore store;
  bool opened = store.Open(std::string(argv[1]) + "/prefs.db");
  if (!opened || !problem.empty()) {
    std::printf("store: %s\n", problem.empty() ? "could not be opened" : problem.c_str());
    return 1;
  }
  if (!store.HasKey(sb::Game::SaveKey)) {
    std::printf("no record\n");
    return 2;
  }
  sb::SaveData d;
  if (sb::RecordProblem p = sb::ParseRecord(store.GetString(sb::Game::SaveKey), d)) {
    std::printf("record unreadable: %s\n", p.Why.c_str());
    return 3;
  }
  std::printf("stage %d\n", d.stage);
  return 0;
}
