// Points the game's data folder at a folder of the test's own for as long as it lives,
// then gives the environment its own choice back.
#pragma once
#include <stdlib.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/os.h"

namespace sb {

class ScopedDataDir {
 public:
  explicit ScopedDataDir(const std::string& dir) {
    if (const char* old = getenv("SOAKBILL_DATA_DIR")) _old = old;
    setenv("SOAKBILL_DATA_DIR", dir.c_str(), 1);
    Os::ResetDataDirForTests();
  }
  ~ScopedDataDir() {
    if (_old)
      setenv("SOAKBILL_DATA_DIR", _old->c_str(), 1);
    else
      unsetenv("SOAKBILL_DATA_DIR");
    Os::ResetDataDirForTests();
  }
  ScopedDataDir(const ScopedDataDir&) = delete;
  ScopedDataDir& operator=(const ScopedDataDir&) = delete;

 private:
  std::optional<std::string> _old;
};

// A fresh folder under the temp folder, named by `stem` and the process, made the data
// folder while it lives and removed with it.
class TempDataDir {
 public:
  explicit TempDataDir(const std::string& stem)
      : _path(Fresh(std::filesystem::temp_directory_path() / (stem + "_" + std::to_string(::getpid())))),
        _scope(_path.string()) {}
  ~TempDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;
  const std::filesystem::path& Path() const { return _path; }

 private:
  static std::filesystem::path Fresh(std::filesystem::path p) {
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
  }
  std::filesystem::path _path;
  ScopedDataDir _scope;
};

}  // namespace sb
