// Errors the platform reports are counted, kept for the on-screen list, and filed in
// soakbill_errors.txt so a player can send them in. Entries the file cannot take (a
// full disk, most often, which is itself worth reporting) wait in memory and are filed,
// oldest first, as soon as it takes them again.
#include "core/game.h"
#include "platform/os.h"

namespace sb {

void Game::OnLog(const std::string& msg, const std::string& stack, LogType type) {
  if (type != LogType::Error && type != LogType::Assert && type != LogType::Exception) return;
  if (msg.find("Licensing") != std::string::npos) return;
  ++_errorCount;
  std::string entry(1, '[');
  entry += Os::LocalClockText();
  entry += "] ";
  entry += msg;
  entry += '\n';
  entry.append(stack, 0, 600);
  if (int(_errors.size()) >= MaxErrorsShown) _errors.erase(_errors.begin());
  _errors.push_back(entry);
  SB_ASSERT(int(_errors.size()) <= MaxErrorsShown);
  _unfiled += entry;
  _unfiled += "\n\n";
  // Past the cap the oldest waiting entries go, whole, and are counted.
  while (_unfiled.size() > MaxUnfiledBytes) {
    const size_t end = _unfiled.find("\n\n[");
    if (end == std::string::npos) break;
    _unfiled.erase(0, end + 2);
    ++_unfiledLost;
  }
  FileErrors();
}

void Game::FileErrors() {
  if (_unfiled.empty()) return;
  std::string text;
  if (_unfiledLost > 0) {
    // Appended piece by piece: GCC 12 warns wrongly about a chain of + in Release.
    text += '[';
    text += Os::LocalClockText();
    text += "] ";
    text += std::to_string(_unfiledLost);
    text += " earlier errors could not be filed while the file could not be written\n\n";
  }
  text += _unfiled;
  // A failing write must not disturb the game: the entries wait for the next try.
  if (!Os::AppendFile(Os::DataDir() + "/" + ErrorFile, text)) return;
  _unfiled.clear();
  _unfiledLost = 0;
}

}  // namespace sb
