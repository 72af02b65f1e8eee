// Points the game's data folder at a folder of the test's own for as long as it lives,
// then gives the environment its own choice back.
#pragma once
#include <stdlib.h>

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

}  // namespace sb
