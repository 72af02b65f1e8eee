// The game's store in a data folder of the test's own, so no test touches a real
// profile; the folder goes when the test ends.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/store.h"
#include "scoped_data_dir.h"

namespace sb {

class TempPrefs {
 public:
  TempPrefs() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sb_prefs_XXXXXX").string();
    if (mkdtemp(pattern.data())) Dir = pattern;
    _dataDir.emplace(Dir);
    Prefs().Open(Dir + "/prefs.db");
  }
  ~TempPrefs() {
    Prefs().Close();  // the next use opens the store of the data folder again
    _dataDir.reset();
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }
  TempPrefs(const TempPrefs&) = delete;
  TempPrefs& operator=(const TempPrefs&) = delete;

  // Closes and reopens the store, as the next start of the game would.
  void Reopen() {
    Prefs().Close();
    Prefs().Open(Dir + "/prefs.db");
  }

  std::string Dir;

 private:
  std::optional<ScopedDataDir> _dataDir;
};

}  // namespace sb
