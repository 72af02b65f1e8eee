// The save record: when the game saves, what it writes, and what it loads back.
//
// The record lives under SaveKey. Each save that reads back is also written to one of
// BackupCount rotating backup keys, so a main record damaged later still leaves the
// newest good copy. A record that cannot be read is copied aside (KeptKey) before the
// next save could overwrite it, and the game starts from the newest backup that reads,
// or as a new game.
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/amounts.h"
#include "base/config.h"
#include "base/fmt.h"
#include "base/run_clock.h"
#include "core/game.h"
#include "persistence/save_data.h"
#include "platform/os.h"
#include "platform/store.h"

namespace sb {

namespace {

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}

}  // namespace

std::string Game::BackupKey(int i) { return std::string(SaveKey) + "_backup_" + std::to_string(i); }
std::string Game::KeptKey(int i) { return std::string(SaveKey) + "_unreadable_" + std::to_string(i); }

ItemData Game::ToData(const Item& it) { return ItemData{int(it.Tool), it.Tier}; }

std::optional<Item> Game::FromData(const std::optional<ItemData>& d) {
  if (!d) return std::nullopt;
  return Item{Tool(d->tool), d->tier, 0};
}

std::vector<int> Game::PackGear(std::span<const std::optional<Gear>> list) {
  std::vector<int> out;
  out.reserve(list.size() * 3);
  for (const auto& g : list) {
    if (g)
      out.insert(out.end(), {g->Kind, g->Tier, g->Stat});
    else
      out.insert(out.end(), {-1, -1, -1});
  }
  return out;
}

std::vector<std::optional<Gear>> Game::UnpackGear(const std::optional<std::vector<int>>& a, bool keepNull) {
  std::vector<std::optional<Gear>> out;
  if (!a) return out;
  for (size_t i = 0; i + 2 < a->size(); i += 3) {
    const int kind = (*a)[i];
    if (kind >= 0)
      out.push_back(Gear{kind, (*a)[i + 1], (*a)[i + 2], 0});
    else if (keepNull)
      out.emplace_back();
  }
  return out;
}

void Game::KeepFinite(double& live, double last, const char* key) {
  if (std::isfinite(live)) return;
  Logs::Error(std::string("save: ") + key + " was " + std::to_string(live) + "; it keeps its last value " +
              std::to_string(last));
  live = last;
}

void Game::KeepFinite(float& live, float last, const char* key) {
  double d = live;
  KeepFinite(d, last, key);
  live = float(d);
}

SaveData Game::ToRecord() {
  // A number that is not finite is never written: the live value goes back to what the
  // last record held (or the default), and the error is filed.
  static const SaveData Defaults;
  const SaveData& last = _save._lastSaved ? *_save._lastSaved : Defaults;
  KeepAmountsSaveable(last);
  KeepSnacksSaveable(last);

  SaveData d;
  d.coins = _economy._coins;
  // Rewards waiting on a panel are stored as if claimed once.
  d.gems = Saturated(_economy._gems + _daily._pendGems +
                     (_bossState._bossWinPanel ? double(Config::BossGems) : 0));
  d.rate = _offline._rate;
  d.lv.assign(_economy._lv.begin(), _economy._lv.end());
  d.stage = _cycle._stage;
  // Where play would resume; only for the record's readers, the game goes by the stage.
  d.chapter = _cycle._chapter;
  d.floor = _cycle._floor;
  if (_training._train || _forestState._forest) {
    d.floor = _training._train ? _training._trainReturnFloor : _forestState._forestReturnFloor;
  } else if (_defence._defend) {
    d.floor = _defence._defendReturnFloor;
  } else if (_bossState._boss) {
    d.floor = _bossState._bossReturnFloor;
  } else if (_cycle._state == State::ChapterClear) {
    d.floor = _bossState._bossReturnFloor;
  } else if (_cycle._state == State::FloorClear || _cycle._state == State::Climbing) {
    d.floor = _cycle._floor + 1;
    if (d.floor > 4) {
      d.floor = 0;
      d.chapter = _cycle._chapter + 1;
    }
  }
  d.boxes = _bagState._boxes;
  d.squad.reserve(_squadState._squad.size());
  // While the showcase lends the squad its tools, the members' own items are kept.
  for (size_t i = 0; i < _squadState._squad.size(); ++i) d.squad.emplace_back(ToData(OwnItem(i)));
  d.bag.reserve(_bagState._bag.size());
  for (const auto& it : _bagState._bag) d.bag.emplace_back(ToData(it));
  d.savedAt = Os::UtcTicks();
  d.seeds = _economy._seeds;
  d.perm.assign(_economy._perm.begin(), _economy._perm.end());
  d.best = _cycle._bestStage;
  d.buffs.emplace(_economy._buffT.begin(), _economy._buffT.end());
  d.dex.assign(_bagState._dex.begin(), _bagState._dex.end());
  d.bossLv = _bossState._bossLv;
  d.seen = _daily._seen;
  d.autoUp = _economy._autoUpT;
  d.skins = _skins._skinOwned;
  d.skinOn.emplace(_skins._skinOn.begin(), _skins._skinOn.end());
  d.neckOn.emplace(_skins._neckOn.begin(), _skins._neckOn.end());
  d.petLv.emplace(_pets._petLv.begin(), _pets._petLv.end());
  d.petOn.emplace(_pets._petOn.begin(), _pets._petOn.end());
  d.snacks = Saturated(_pets._snacks + _daily._pendAcorns);
  d.trainTickets = _training._trainTickets;
  d.trainDay = _training._trainDay;
  d.mis.emplace(_daily._mis.begin(), _daily._mis.end());
  d.misClaimed = _daily._misClaimed;
  d.misDay = _daily._misDay;
  d.forestLv = _forestState._forestLv;
  d.forestTickets = _forestState._forestTickets;
  d.forestDay = _forestState._forestDay;
  std::vector<std::optional<Gear>> bag(_gear._gearBag.begin(), _gear._gearBag.end());
  d.gear = PackGear(bag);
  std::array<std::optional<Gear>, 6> on = {_gear._fairyOn[0], _gear._fairyOn[1], _gear._fairyOn[2],
                                           _gear._tubeOn[0],  _gear._tubeOn[1],  _gear._tubeOn[2]};
  d.gearOn = PackGear(on);
  d.gearSeen.emplace(_gear._gearSeen.begin(), _gear._gearSeen.end());
  d.defendLv = _defence._defendLv;
  d.defendTickets = _defence._defendTickets;
  d.defendDay = _defence._defendDay;
  d.supplyDay = _daily._supplyDay;
  d.prestAdUsed = _economy._prestAdUsed;
  d.prestAdDay = _economy._prestAdDay;
  return d;
}

void Game::Save() {
  if (_save._fresh || !_fire._room) return;
  auto record = std::make_shared<SaveData>(ToRecord());
  ToJson(*record, _save._saveText);
  // Only a record that reads back replaces the stored one and becomes a backup.
  SaveData back;
  if (RecordProblem p = ParseRecord(_save._saveText, back)) {
    Logs::Error("save: the new record would not read back (" + p.Why + "); the stored one is kept");
    return;
  }
  KeyValueStore& store = Prefs();
  store.SetString(SaveKey, _save._saveText);
  store.SetString(BackupKey(_save._backupNext), _save._saveText);
  _save._backupNext = (_save._backupNext + 1) % BackupCount;
  store.SetInt(BackupNextKey, _save._backupNext);
  // Never waits: a store another program holds keeps the record pending, and TickSave
  // tries again shortly (a failed flush logs itself once).
  store.Flush();
  _save._lastSaved = std::move(record);
}

void Game::SaveAndWait() {
  Save();
  KeyValueStore& store = Prefs();
  if (_save._fresh || store.InMemory() || store.Unread() || !store.HasPendingChanges()) return;
  if (!store.Flush(KeyValueStore::BusyTimeoutMs))
    Logs::Error("save: the store could not be written before the game paused or closed; the progress since "
                "the last save that reached it is not on disk");
}

void Game::KeepAside(const std::string& text, const std::string& why, const char* from) {
  KeyValueStore& store = Prefs();
  std::string key;
  for (int i = 0; i < KeptCount && key.empty(); ++i)
    if (store.HasKey(KeptKey(i)) && store.GetString(KeptKey(i)) == text) key = KeptKey(i);
  if (!key.empty()) {
    Logs::Error(std::string("save: the record under ") + from + " is still unreadable (" + why +
                "); it is kept under " + key);
    return;
  }
  // The first free slot; when all are taken the oldest goes and the others move up.
  int slot = 0;
  while (slot < KeptCount && store.HasKey(KeptKey(slot))) ++slot;
  if (slot == KeptCount) {
    for (int i = 1; i < KeptCount; ++i) store.SetString(KeptKey(i - 1), store.GetString(KeptKey(i)));
    slot = KeptCount - 1;
  }
  key = KeptKey(slot);
  store.SetString(key, text);
  bool kept = store.Flush();
  Logs::Error(std::string("save: the record under ") + from + " is unreadable (" + why + "); its " +
              std::to_string(text.size()) + " bytes are kept under " + key +
              (kept ? "" : " (in memory only: the store could not be written)"));
}

bool Game::TryLoad() {
  // A throw-away run loads nothing, but a replay loads the record its run started from.
  if (_save._fresh && !ReplayLoads()) return false;
  KeyValueStore& store = Prefs();
  _save._backupNext = std::clamp(store.GetInt(BackupNextKey, 0), 0, BackupCount - 1);
  const bool hasMain = store.HasKey(SaveKey);

  auto record = std::make_shared<SaveData>();
  std::vector<std::string> repairs;
  std::string from = SaveKey;
  std::string accepted;  // the text of the record that is loaded
  bool ok = false;
  if (hasMain) {
    // Text, whatever its type: a value that is not a string is kept aside as its digits.
    std::string text = store.Text(SaveKey);
    if (RecordProblem p = ParseRecord(text, *record, &repairs))
      KeepAside(text, p.Why, SaveKey);
    else
      ok = true;
    if (ok) accepted = std::move(text);
  }
  if (!ok) {
    // The newest backup that reads; a new game has none.
    bool anyBackup = false;
    for (int k = 1; k <= BackupCount && !ok; ++k) {
      std::string key = BackupKey((_save._backupNext - k + BackupCount) % BackupCount);
      if (!store.HasKey(key)) continue;
      anyBackup = true;
      *record = SaveData{};
      repairs.clear();
      std::string text = store.Text(key);
      if (RecordProblem p = ParseRecord(text, *record, &repairs)) {
        KeepAside(text, p.Why, key.c_str());
        continue;
      }
      ok = true;
      from = key;
      accepted = std::move(text);
    }
    if (ok)
      Logs::Error(std::string("save: ") + (hasMain ? "" : "the record was missing; ") + "started from the backup " +
                  from);
    else if (hasMain || anyBackup)
      Logs::Error(anyBackup ? "save: no backup could be read either; started a new game"
                            : "save: there is no backup to start from; started a new game");
  }
  if (!ok) return false;
  // Routine repairs are no fault of the game and nothing the player must know: a warning.
  if (!repairs.empty())
    Logs::Warning("save: the record under " + from + " held values out of range: " + Joined(repairs));

  _save._loaded = record;
  _save._lastSaved = record;
  NoteLoaded(accepted);
  ApplyRecord(*record);

  // Worked out in doubles: a damaged savedAt cannot overflow the difference.
  const double seconds =
      OfflineTime((double(RunClock::Utc()) - double(record->savedAt)) / double(Os::TicksPerSecond));
  Log("load", "stage " + std::to_string(_cycle._stage) + " offline " + Fmt::Fixed(seconds, 0) + "s reward " +
                  Fmt::Fixed(_offline._offlineReward, 0));
  return true;
}

void Game::ApplyRecord(const SaveData& d) {
  // Each subsystem takes its own part of the record.
  RestoreEconomy(d);
  RestoreCycle(d);
  RestoreCollections(d);
  RestoreMissions(d);
}

const ItemData* Game::LoadedSquadItem(size_t i) const {
  if (!_save._loaded || i >= _save._loaded->squad.size() || !_save._loaded->squad[i]) return nullptr;
  return &*_save._loaded->squad[i];
}

void Game::TickSave(float udt) {
  TickEarnEstimate(udt);
  // What a busy or full store or error file could not take is tried again, never
  // waiting on it.
  _save._flushRetryT += udt;
  const bool retry = _save._flushRetryT >= FlushRetrySecs;
  if (retry) {
    _save._flushRetryT = 0;
    FileErrors();
  }
  if (_save._fresh) return;
  _save._saveT += udt;
  if (_save._saveT >= SaveEvery) {
    _save._saveT = 0;
    Save();
  } else if (retry) {
    KeyValueStore& store = Prefs();
    if (store.HasPendingChanges() && !store.InMemory() && !store.Unread()) store.Flush();
  }
}

void Game::ResetSave() {
  KeyValueStore& store = Prefs();
  store.DeleteKey(SaveKey);
  for (int i = 0; i < BackupCount; ++i) store.DeleteKey(BackupKey(i));
  store.DeleteKey(BackupNextKey);
  store.Flush();
  _save._fresh = true;
}

}  // namespace sb
