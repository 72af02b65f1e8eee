// Export and import of the save: the record as one text code for the clipboard or a
// file, and a code taken back only after its check, its record and the player agree.
//
// A code that fails any check changes nothing: the current save, the backups and the
// running game stay as they are. An accepted code is written as the stored record,
// after the record it replaces has been kept aside, and this run stops saving so
// nothing of it can overwrite the imported one; the next start plays on from it.
#include <cstdio>
#include <string>

#include "core/game.h"
#include "persistence/save_code.h"
#include "persistence/save_data.h"
#include "platform/json_record.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/os.h"
#include "platform/store.h"
#include "platform/time.h"

namespace sb {

namespace {

constexpr double NoteSeconds = 4;

}  // namespace

std::string Game::ImportAsideKey(int i) {
  std::string key = std::string(SaveKey) + "_before_import";
  return i == 0 ? key : key + "_" + std::to_string(i);
}

std::optional<std::string> Game::ExportSaveCode() {
  // A store that could not be read holds a record this run never saw: a code of the new
  // game in its place would pass for the player's, from the panel or the command line.
  if (!_fire._room || !_save._unsavedNotice.empty()) return std::nullopt;
  std::optional<std::string> json = RecordText();
  if (!json) return std::nullopt;
  return SaveCode::Encode(*json, SaveData{}.version);
}

bool Game::CheckSaveCode(std::string_view code, std::string& why) {
  _saveCode._importJson.clear();
  std::optional<SaveCode::Contents> c = SaveCode::Decode(code);
  if (!c) {
    why = "코드가 잘렸거나 바뀌었어요";
    return false;
  }
  if (c->Version > SaveData{}.version) {
    why = "더 새 버전의 코드예요";
    return false;
  }
  if (!RecordReads(c->Json, c->Version)) {
    why = "코드 속 기록을 읽을 수 없어요";
    return false;
  }
  _saveCode._importJson = std::move(c->Json);
  return true;
}

bool Game::StoreImport() {
  if (_saveCode._importJson.empty()) return false;
  KeyValueStore& store = Prefs();
  // The record being replaced stays on the device, whatever the import brings; the ones
  // earlier imports replaced move down a place, the oldest goes.
  if (store.HasKey(SaveKey)) {
    for (int i = ImportAsideCount - 1; i > 0; --i)
      if (store.HasKey(ImportAsideKey(i - 1))) store.SetString(ImportAsideKey(i), store.Text(ImportAsideKey(i - 1)));
    store.SetString(ImportAsideKey(0), store.Text(SaveKey));
  }
  store.SetString(SaveKey, _saveCode._importJson);
  if (!store.Flush()) {
    Logs::Error("import: the record could not be written; the current save stays");
    return false;
  }
  _saveCode._importJson.clear();
  Log("import", "");
  return true;
}

bool Game::ApplyImport() {
  CloseImport();
  if (!StoreImport()) {
    NoteCode("기록을 쓰지 못했어요. 지금 기록은 그대로예요");
    return false;
  }
  // The running game still holds the old state: from here on it must not save over
  // the imported record, which the next start loads.
  _save._fresh = true;
  NoteCode("불러왔어요! 게임을 다시 켜면 그 기록으로 이어져요");
  _saveCode._quitAt = Time::RealNow() + 2.5;
  return true;
}

void Game::CopySaveCode() {
  std::optional<std::string> code = ExportSaveCode();
  if (!code) {
    NoteCode("아직 복사할 기록이 없어요");
    return;
  }
  // A replay leaves the clipboard of the machine that plays it alone.
  if (!_cmd._replay) Os::SetClipboard(*code);
  NoteCode("복사했어요! 다른 기기에서 '코드 넣기'");
  Log("export", std::to_string(code->size()));
}

void Game::PasteSaveCode() {
  std::string why;
  if (!CheckSaveCode(TakeClipboard(), why)) {
    NoteCode(why);
    return;
  }
  OpenImport();
}

void Game::NoteCode(std::string_view text) {
  _saveCode._codeNote.assign(text);
  _saveCode._codeNoteUntil = Time::RealNow() + NoteSeconds;
}

void Game::RunImportArg() {
  if (_saveCode._importFile.empty()) return;
  // Whatever comes of it, this run only imports: the game it would play holds the old
  // record, and without a window its clock would run faster than real time.
  _save._fresh = true;
  Host::Quit();
  std::string why;
  const std::optional<std::string> code = Os::ReadFile(_saveCode._importFile);
  if (!Prefs().IsOpen()) {
    why = "the store in " + Os::DataDir() + " cannot be opened";
  } else if (!code) {
    why = "the file cannot be read";
  } else if (!CheckSaveCode(*code, why)) {
    why = "the code does not check out (" + why + ")";
  } else if (!StoreImport()) {
    why = "the store in " + Os::DataDir() + " could not be written";
  } else {
    std::fprintf(stderr, "soakbill: import: the save code of %s is now the save; the next start plays on from it\n",
                 _saveCode._importFile.c_str());
    return;
  }
  Logs::Warning("import: " + _saveCode._importFile + " refused, the save is unchanged: " + why);
  Host::SetExitCode(1);
}

void Game::RunExportArg() {
  if (!_saveCode._exportFile.empty()) {
    // Only a copy was asked for: the quit must not save, or the stored record would
    // change under the code (its savedAt, an offline offer not yet claimed).
    _save._fresh = true;
    Host::Quit();
    // A store that could not be opened is no record of the player's: its code would be a new game's.
    std::optional<std::string> code = Prefs().IsOpen() ? ExportSaveCode() : std::nullopt;
    const std::string& file = _saveCode._exportFile;
    bool ok = false;
    if (code && file == "-") {
      ok = std::fputs((*code + "\n").c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    } else if (code) {
      ok = Os::WriteFile(file, *code + "\n");
    }
    if (ok) {
      if (file != "-") std::fprintf(stderr, "soakbill: export: the save code is in %s\n", file.c_str());
      return;
    }
    Logs::Warning("export: no code written to " + file +
                  (!_save._unsavedNotice.empty() || !Prefs().IsOpen()
                       ? ": the store in " + Os::DataDir() + " could not be read"
                   : !code                         ? ": there is no record to export"
                                                   : ": it cannot be written, or is not a plain file"));
    Host::SetExitCode(1);
  }
}

void Game::TickTransfer() {
  if (_saveCode._quitAt >= 0 && Time::RealNow() >= _saveCode._quitAt) {
    _saveCode._quitAt = -1;
    Host::Quit();
  }
}

std::optional<std::string> Game::RecordText() {
  if (!_fire._room) return std::nullopt;
  return ToJson(ToRecord());
}

bool Game::RecordReads(std::string_view json, int version) {
  SaveData d;
  // The load's own test, and the version the code names must be the record's.
  return !ParseRecord(json, d) && d.version == version;
}

}  // namespace sb
