// The key-value store that keeps a player's progress and settings on the device.
//
// Contract:
// - Keys are strings; each holds a value of one type: string, int or float. Setting a
//   key with another type replaces its value and type; a Get of a missing key or of
//   the wrong type returns the caller's default. Strings may hold any bytes.
// - Sets and deletes are visible to Gets at once (the whole store lives in memory,
//   so Gets cost a hash lookup and never touch the disk) and reach the disk at the
//   next Flush(). Close(), the destructor and a crash drop what was not flushed.
// - Flush() writes every pending change as one committed transaction with a full sync:
//   once it returns true the new values survive a kill or a power loss; a flush cut
//   off half-way leaves the previous values. The store is never left torn. Flush with
//   nothing pending does nothing and returns true. A failed Flush (disk full, file
//   locked by another copy of the game) returns false, logs an error and keeps the
//   changes pending for the next try.
// - Open() of a file that is not a store (not a database, a damaged header or page, a
//   failing integrity check, another program's tables) moves it aside as
//   "<path>.corrupt-YYYYMMDD-HHMMSS" (local time; "-2", "-3"... when that name is
//   taken), together with its -journal, -wal and -shm files, logs an error, and starts
//   an empty store in its place. Nothing is ever deleted.
// - Open() never waits on a lock. A file that is merely locked by another program
//   (Locked()) or unreadable for lack of permission is left where it is: Open() returns
//   false and Unread() tells that a file stands there whose values the store never
//   read. Such a file is never written over: Flush() keeps everything pending and
//   returns false until Retry() opens and reads it, and then the file's values replace
//   whatever was set in the meantime. The caller decides how long to wait for it.
// - A file that could not be opened for another reason (a missing or read-only folder,
//   a read-only file whose values were read) keeps the store working in memory; each
//   later Flush() tries the file again, without waiting and without another log line;
//   once it opens, the values on disk are loaded under the ones changed since, and the
//   flush goes on.
// - Flush() waits for another program's lock only up to its waitMs (none by default,
//   so a save never stalls a frame); a busy store keeps its changes pending for the
//   next try. A failure is logged once until a flush succeeds again: a lock as a
//   warning (nothing is lost yet), any other failure (disk full, I/O) as an error.
// - Values of a type the store does not keep (a 64-bit integer beyond int, a NULL) are
//   read, not dropped: Get of the wrong type gives the default as usual, and Text()
//   gives any value as text (the digits of a number, empty for a NULL), so a caller can
//   keep a value it cannot use before anything overwrites it.
// - SQLite backend: a table kv(key, value) using a rollback journal in TRUNCATE mode
//   with synchronous=FULL, so between flushes the store is one self-contained file
//   that a phone backup or a copy picks up whole (WAL would keep recent saves in a
//   side file); the cost, a few extra syncs per flush, is paid a few times a minute.
// - One thread (the logic thread). Another process may open the same file; writes
//   then take turns.
// - Left out: change notifications, iteration over keys, binary values, encryption.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;  // SQLite's own handles, kept opaque here
struct sqlite3_stmt;

namespace sb {

class KeyValueStore {
 public:
  // The longest a flush may wait for another program's lock when asked to wait (on quit).
  static constexpr int BusyTimeoutMs = 2000;

  KeyValueStore() = default;
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Loads the store at path (creating it and its folder if missing); false when no
  // file could be opened, in which case the store works in memory only.
  bool Open(const std::string& path);
  // A store with no file at all; drops what the store held.
  void OpenInMemory();
  bool InMemory() const { return _memoryOnly; }
  // Drops unflushed changes and releases the file.
  void Close();
  bool IsOpen() const { return _db != nullptr; }
  // A file stands at Path() that was never read: locked or unreadable at Open.
  bool Unread() const { return _unread; }
  // The last attempt to open the file found it locked by another program.
  bool Locked() const { return _locked; }
  // Tries an unread file again, waiting up to waitMs for a lock; true once it is open
  // and read (its values replace the ones held), or when nothing was unread.
  bool Retry(int waitMs = 0);
  const std::string& Path() const { return _path; }

  bool HasKey(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& def = {}) const;
  // Any value as text: a string as it is, a number in digits, a NULL empty.
  std::string Text(const std::string& key) const;
  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0) const;
  void SetString(const std::string& key, std::string_view value);
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Commits pending changes durably, waiting up to waitMs for another program's lock;
  // true when the disk now holds every value.
  bool Flush(int waitMs = 0);
  bool HasPendingChanges() const { return _clearAll || !_dirty.empty(); }

 private:
  // A NULL read from the file is kept as Null, a 64-bit integer beyond int as int64_t.
  struct Null {};
  using Value = std::variant<std::string, int, float, int64_t, Null>;
  enum class OpenResult { Ok, Damaged, Locked, Unavailable };

  bool HasForeignHeader();
  OpenResult TryOpen(int busyMs);
  // Opens and reads the file at _path; report logs a lock (a retry stays quiet).
  bool Load(int waitMs, bool report);
  // The retry of a file that was locked or unreadable at Open; true once it is open.
  bool Reopen();
  bool PrepareStatements();
  void MoveAside();
  void CloseDatabase();
  void MarkDirty(const std::string& key);

  std::string _path;
  std::string _problem;  // why the last attempt to open failed, for the log
  std::unordered_map<std::string, Value> _values;
  std::unordered_set<std::string> _dirty;  // keys set or deleted since the last flush
  bool _clearAll = false;                  // DeleteAll since the last flush
  bool _retry = false;                     // Open failed on a folder or file that may come free
  bool _unread = false;                    // a file is there whose values were never read
  bool _locked = false;                    // the last open found the file locked
  bool _read = false;                      // the last TryOpen read the file's values
  std::string _flushProblem;               // the failure logged; empty once a flush succeeds
  bool _memoryOnly = false;                // OpenInMemory: no file, ever
  sqlite3* _db = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
  sqlite3_stmt* _deleteAll = nullptr;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _commit = nullptr;
  sqlite3_stmt* _rollback = nullptr;
};

// The game's store, at Os::DataDir() + "/prefs.db", opened on first use.
KeyValueStore& Prefs();
// Makes the game's store memory-only from now on, for a run that must leave no file.
void KeepPrefsInMemory();

}  // namespace sb
