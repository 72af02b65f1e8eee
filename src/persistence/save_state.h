// The save: whether this run saves, its timers, the store's wait at the start, and the
// records last loaded and written.
//
// Game holds one as _save; the fields keep the names they had in Game.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace sb {

struct SaveData;

struct SaveState {
  // Save
  bool _fresh = false;                   // a throw-away run: nothing is loaded or written
  float _saveT = 0;                      // seconds since the last periodic save
  float _flushRetryT = 0;                // seconds to the next try of a save the store could not take
  bool _storeWait = false;               // the start waits for the store behind the loading screen
  int64_t _storeWaitFrom = 0;            // wall-clock ticks when the wait began
  float _storeRetryT = 0;                // real seconds until the next try of the store
  std::string _unsavedNotice;            // why this run is not saved, for the player
  std::shared_ptr<SaveData> _loaded;     // the record TryLoad accepted, if any
  std::shared_ptr<SaveData> _lastSaved;  // the record last written (or loaded)
  std::string _saveText;                 // the JSON of the last save, its buffer reused
  int _backupNext = 0;                   // the backup slot written next
};

}  // namespace sb
