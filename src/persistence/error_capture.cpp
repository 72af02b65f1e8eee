// Errors the platform reports are counted, kept for the on-screen list, and filed in
// soakbill_errors.txt so a player can send them in.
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
  // The file keeps every entry; a failing write must not disturb the game.
  Os::AppendFile(Os::DataDir() + "/" + ErrorFile, entry + "\n\n");
}

}  // namespace sb
