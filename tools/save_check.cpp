// Opens the store of a data folder the way the game's next start would, and prints the
// stage of its record. For the kill test: exit 0 "stage N" when the store opens cleanly
// and the record reads; 1 when the store is damaged or cannot be opened; 2 when there
// is no record; 3 when the record does not read.
//   save_check DATA_DIR
#include <cstdio>
#include <string>

#include "core/game.h"
#include "persistence/save_data.h"
#include "platform/log.h"
#include "platform/store.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: save_check DATA_DIR\n");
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
