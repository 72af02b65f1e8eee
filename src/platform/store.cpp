#include "platform/store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <type_traits>

#include "platform/log.h"
#include "platform/os.h"

namespace sb {

namespace {

constexpr const char* CompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// Codes that mean the bytes on disk are not a store, as opposed to a file we could not
// get at right now (locked, no permission, disk error), which must be left alone.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// Another program holds the file: it comes free by itself.
bool IsLock(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

std::string LocalStamp() {
  time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  char text[32];
  strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool AnyExists(const std::string& base) {
  if (Os::FileExists(base)) return true;
  for (const char* suffix : CompanionSuffixes)
    if (Os::FileExists(base + suffix)) return true;
  return false;
}

// One statement run to completion and made ready for its next use.
int Run(sqlite3_stmt* stmt) {
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  int resetRc = sqlite3_reset(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : (resetRc != SQLITE_OK ? resetRc : rc);
}

}  // namespace

KeyValueStore::~KeyValueStore() { Close(); }

bool KeyValueStore::Open(const std::string& path) {
  Close();
  _path = path;
  if (std::string dir = ParentOf(path); !dir.empty()) Os::MakeDirs(dir);
  return Load(0, true);
}

bool KeyValueStore::Load(int waitMs, bool report) {
  bool existed = Os::FileExists(_path);
  _values.clear();
  OpenResult result = HasForeignHeader() ? OpenResult::Damaged : TryOpen(waitMs);
  if (result == OpenResult::Damaged) {
    std::string why = _problem;
    CloseDatabase();
    _values.clear();
    MoveAside();
    if (Os::FileExists(_path)) {
      Logs::Write(LogType::Error, "store " + _path + " is damaged (" + why +
                                      ") and could not be moved aside; keeping progress in memory only");
      _unread = false;
      return false;
    }
    existed = false;
    result = TryOpen(waitMs);
  }
  _locked = result == OpenResult::Locked;
  _unread = result != OpenResult::Ok && existed && !_read;
  if (result != OpenResult::Ok) {
    if (_locked) {
      if (report)
        Logs::Write(LogType::Warning, "store " + _path + " is locked by another program (" + _problem +
                                          "); its values are not read yet");
    } else if (report || _unread) {
      Logs::Write(LogType::Error, "store " + _path + " could not be opened (" + _problem + "); " +
                                      (_unread ? "nothing is written over it until it can be read"
                                               : "keeping progress in memory until it can be"));
    }
    if (!_read) _values.clear();
    CloseDatabase();
    _retry = result == OpenResult::Unavailable && !_unread;
    return false;
  }
  sqlite3_busy_timeout(_db, 0);  // a flush waits only when asked to
  return true;
}

bool KeyValueStore::Retry(int waitMs) {
  if (!_unread) return true;
  if (_memoryOnly || _path.empty()) return false;
  auto mine = _values;
  const bool opened = Load(waitMs, false);
  if (_unread) {
    _values = std::move(mine);  // still unread: the store goes on in memory
    return false;
  }
  // Nothing set while the file was unread may go over it: the file's values win.
  _dirty.clear();
  _clearAll = false;
  if (opened) Logs::Write(LogType::Warning, "store " + _path + " opened on a later try");
  return true;  // open, or a read-only file whose values were read
}

void KeyValueStore::OpenInMemory() {
  Close();
  _memoryOnly = true;
}

bool KeyValueStore::Reopen() {
  if (!_retry || _path.empty()) return false;
  // What the game holds now wins over the disk for every key it changed.
  auto mine = std::move(_values);
  _values.clear();
  if (TryOpen(0) != OpenResult::Ok) {
    CloseDatabase();
    _values = std::move(mine);
    return false;
  }
  _retry = false;
  if (_clearAll) {
    _values = std::move(mine);
  } else {
    for (const std::string& key : _dirty) {
      auto it = mine.find(key);
      if (it == mine.end())
        _values.erase(key);
      else
        _values[key] = std::move(it->second);
    }
  }
  Logs::Write(LogType::Warning, "store " + _path + " opened on a later try; progress is saved again");
  return true;
}

bool KeyValueStore::HasForeignHeader() {
  // Checked before SQLite sees the file: given a file that is no database at all,
  // SQLite would first discard a journal lying beside it, which belongs in the
  // moved-aside set.
  static constexpr char Magic[] = "SQLite format 3";  // 16 bytes with its terminator
  int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;  // missing (a new store) or unreadable (SQLite will say)
  char header[sizeof Magic] = {};
  ssize_t got = ::read(fd, header, sizeof header);
  ::close(fd);
  // Empty is a new store; a read error (a folder in the way, say) is for SQLite to report.
  if (got <= 0) return false;
  if (got == ssize_t(sizeof header) && std::memcmp(header, Magic, sizeof Magic) == 0) return false;
  _problem = "not a database";
  return true;
}

KeyValueStore::OpenResult KeyValueStore::TryOpen(int busyMs) {
  _problem.clear();
  _read = false;
  auto fail = [&](int rc, const char* what) {
    _problem = std::string(what) + ": " + (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
    return IsDamage(rc) ? OpenResult::Damaged : IsLock(rc) ? OpenResult::Locked : OpenResult::Unavailable;
  };
  int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "open");
  sqlite3_extended_result_codes(_db, 1);
  sqlite3_busy_timeout(_db, busyMs);

  // Reading the first page also rolls back a flush that a crash cut off.
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "integrity check");
  bool healthy = true;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    if (!text || std::string_view(text) != "ok") {
      if (healthy) _problem = std::string("integrity check: ") + (text ? text : "?");
      healthy = false;
    }
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return fail(rc, "integrity check");
  if (!healthy) return OpenResult::Damaged;

  // Ours is the table kv(key primary key, value); other tables beside it may come from
  // a later version of the game and are left alone, but a database without kv that
  // holds anything else belongs to someone else.
  int objects = 0, keyColumn = 0, valueColumn = 0, columns = 0;
  rc = sqlite3_prepare_v2(_db, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) objects = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return fail(rc, "schema");
  rc = sqlite3_prepare_v2(_db, "SELECT name, pk FROM pragma_table_info('kv')", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "schema");
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    ++columns;
    std::string_view name(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    if (name == "key" && sqlite3_column_int(stmt, 1) == 1) ++keyColumn;
    if (name == "value") ++valueColumn;
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return fail(rc, "schema");
  bool fresh = objects == 0;
  if (!fresh && (columns != 2 || keyColumn != 1 || valueColumn != 1)) {
    _problem = "not a store: no kv(key, value) table";
    return OpenResult::Damaged;
  }

  // TRUNCATE keeps the store one file between flushes; FULL syncs the journal's
  // truncation too, so a committed flush cannot be rolled back by a power cut.
  rc = sqlite3_exec(_db, "PRAGMA journal_mode=TRUNCATE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "settings");
  if (fresh) {
    // No declared type on value: SQLite then keeps each value's own type as stored.
    rc = sqlite3_exec(_db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value)", nullptr,
                      nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "create");
  }

  rc = sqlite3_prepare_v2(_db, "SELECT key, value FROM kv", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "load");
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    auto keyBytes = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
    std::string key(keyBytes ? keyBytes : "", size_t(sqlite3_column_bytes(stmt, 0)));
    switch (sqlite3_column_type(stmt, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
        if (v >= INT_MIN && v <= INT_MAX)
          _values[key] = int(v);
        else
          _values[key] = int64_t(v);
        break;
      }
      case SQLITE_FLOAT:
        _values[key] = float(sqlite3_column_double(stmt, 1));
        break;
      case SQLITE_TEXT:
      case SQLITE_BLOB: {
        auto bytes = static_cast<const char*>(sqlite3_column_blob(stmt, 1));
        _values[key] = std::string(bytes ? bytes : "", size_t(sqlite3_column_bytes(stmt, 1)));
        break;
      }
      default:
        _values[key] = Null{};
    }
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    _values.clear();
    return fail(rc, "load");
  }
  _read = true;

  if (sqlite3_db_readonly(_db, "main") == 1) {
    _problem = "the file is read-only";  // the values loaded stay readable in memory
    return OpenResult::Unavailable;
  }
  if (!PrepareStatements()) return fail(sqlite3_errcode(_db), "prepare");
  return OpenResult::Ok;
}

bool KeyValueStore::PrepareStatements() {
  auto prepare = [&](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
  };
  // IMMEDIATE takes the write lock up front, so another copy of the game holding the
  // file shows up as a busy BEGIN, not as a failure half-way through the writes.
  return prepare("BEGIN IMMEDIATE", &_begin) && prepare("COMMIT", &_commit) &&
         prepare("ROLLBACK", &_rollback) &&
         prepare(
             "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
             "excluded.value",
             &_upsert) &&
         prepare("DELETE FROM kv WHERE key = ?1", &_delete) && prepare("DELETE FROM kv", &_deleteAll);
}

void KeyValueStore::MoveAside() {
  std::string base = _path + ".corrupt-" + LocalStamp();
  std::string target = base;
  for (int n = 2; AnyExists(target); ++n) target = base + "-" + std::to_string(n);
  bool moved = std::rename(_path.c_str(), target.c_str()) == 0;
  for (const char* suffix : CompanionSuffixes) {
    std::string companion = _path + suffix;
    if (Os::FileExists(companion)) std::rename(companion.c_str(), (target + suffix).c_str());
  }
  if (moved)
    Logs::Write(LogType::Error, "store " + _path + " is damaged (" + _problem + "); moved it aside to " +
                                    target + " and started an empty store");
}

void KeyValueStore::CloseDatabase() {
  for (sqlite3_stmt** s : {&_upsert, &_delete, &_deleteAll, &_begin, &_commit, &_rollback}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (_db) sqlite3_close_v2(_db);
  _db = nullptr;
}

void KeyValueStore::Close() {
  CloseDatabase();
  _values.clear();
  _dirty.clear();
  _clearAll = false;
  _retry = false;
  _unread = false;
  _locked = false;
  _read = false;
  _memoryOnly = false;
  _flushProblem.clear();
  _path.clear();
}

bool KeyValueStore::HasKey(const std::string& key) const { return _values.count(key) != 0; }

std::string KeyValueStore::GetString(const std::string& key, const std::string& def) const {
  auto it = _values.find(key);
  if (it == _values.end()) return def;
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

std::string KeyValueStore::Text(const std::string& key) const {
  auto it = _values.find(key);
  if (it == _values.end()) return {};
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, Null>) {
          return {};
        } else if constexpr (std::is_same_v<T, float>) {
          char text[32];
          std::snprintf(text, sizeof text, "%.9g", double(v));
          return text;
        } else {
          return std::to_string(v);
        }
      },
      it->second);
}

int KeyValueStore::GetInt(const std::string& key, int def) const {
  auto it = _values.find(key);
  if (it == _values.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

float KeyValueStore::GetFloat(const std::string& key, float def) const {
  auto it = _values.find(key);
  if (it == _values.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

void KeyValueStore::MarkDirty(const std::string& key) { _dirty.insert(key); }

void KeyValueStore::SetString(const std::string& key, std::string_view value) {
  auto [it, added] = _values.try_emplace(key, std::in_place_type<std::string>);
  auto* s = std::get_if<std::string>(&it->second);
  if (!added && s && *s == value) return;  // unchanged: nothing to write
  if (s)
    s->assign(value);  // reuses the capacity of the previous save
  else
    it->second = std::string(value);
  MarkDirty(key);
}

void KeyValueStore::SetInt(const std::string& key, int value) {
  auto [it, added] = _values.try_emplace(key, value);
  if (!added) {
    if (const int* v = std::get_if<int>(&it->second); v && *v == value) return;
    it->second = value;
  }
  MarkDirty(key);
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
  auto [it, added] = _values.try_emplace(key, value);
  if (!added) {
    // Compared by bits, so -0 replaces 0 and a NaN is still written.
    const float* v = std::get_if<float>(&it->second);
    if (v && std::memcmp(v, &value, sizeof value) == 0) return;
    it->second = value;
  }
  MarkDirty(key);
}

void KeyValueStore::DeleteKey(const std::string& key) {
  if (_values.erase(key)) MarkDirty(key);
}

void KeyValueStore::DeleteAll() {
  _values.clear();
  _dirty.clear();
  _clearAll = true;
}

bool KeyValueStore::Flush(int waitMs) {
  if (!HasPendingChanges()) return true;
  if (_unread) return false;            // never over a file that was not read
  if (!_db && !Reopen()) return false;  // Open already reported why
  sqlite3_busy_timeout(_db, waitMs);
  int rc = Run(_begin);
  if (rc == SQLITE_OK && _clearAll) rc = Run(_deleteAll);
  for (auto key = _dirty.begin(); rc == SQLITE_OK && key != _dirty.end(); ++key) {
    auto it = _values.find(*key);
    sqlite3_stmt* stmt = it == _values.end() ? _delete : _upsert;
    sqlite3_bind_text(stmt, 1, key->data(), int(key->size()), SQLITE_STATIC);
    if (it != _values.end()) {
      if (auto* s = std::get_if<std::string>(&it->second))
        sqlite3_bind_text(stmt, 2, s->data(), int(s->size()), SQLITE_STATIC);
      else if (auto* i = std::get_if<int>(&it->second))
        sqlite3_bind_int(stmt, 2, *i);
      else if (auto* f = std::get_if<float>(&it->second))
        sqlite3_bind_double(stmt, 2, double(*f));
      else if (auto* l = std::get_if<int64_t>(&it->second))
        sqlite3_bind_int64(stmt, 2, *l);
      else
        sqlite3_bind_null(stmt, 2);
    }
    rc = Run(stmt);
    sqlite3_clear_bindings(stmt);  // the bound text belongs to the map, which may change
  }
  if (rc == SQLITE_OK) rc = Run(_commit);
  sqlite3_busy_timeout(_db, 0);
  if (rc != SQLITE_OK) {
    std::string why = sqlite3_errmsg(_db);
    if (!sqlite3_get_autocommit(_db)) Run(_rollback);
    // Once per trouble, not at every retry: a lock only delays the save, anything else
    // (a full disk, an I/O error) is a failure the player should hear of.
    if (why != _flushProblem) {
      _flushProblem = why;
      if (IsLock(rc))
        Logs::Write(LogType::Warning, "store " + _path + " is locked by another program (" + why +
                                          "); the save waits for it");
      else
        Logs::Write(LogType::Error, "store " + _path + ": flush failed (" + why + "); will retry");
    }
    return false;
  }
  if (!_flushProblem.empty()) {
    Logs::Write(LogType::Warning, "store " + _path + ": saved again after " + _flushProblem);
    _flushProblem.clear();
  }
  _dirty.clear();
  _clearAll = false;
  Os::PersistDataDir();  // the browser keeps the file in memory until it is sent on
  return true;
}

namespace {
KeyValueStore& PrefsStore() {
  static KeyValueStore store;
  return store;
}
}  // namespace

KeyValueStore& Prefs() {
  KeyValueStore& store = PrefsStore();
  // Path() stays set after a failed open, so a broken folder is reported once.
  if (!store.IsOpen() && !store.InMemory() && store.Path().empty()) store.Open(Os::DataDir() + "/prefs.db");
  return store;
}

void KeepPrefsInMemory() {
  if (!PrefsStore().InMemory()) PrefsStore().OpenInMemory();
}

}  // namespace sb
