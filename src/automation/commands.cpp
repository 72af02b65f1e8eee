// The one path of the player's commands: raised by the interface, the debug keys, the
// automatic play and the start, carried out at one point of Step in the order raised,
// and written to the record of a recorded run.
#include <string>

#include "automation/run_record.h"
#include "core/game.h"
#include "platform/log.h"
#include "platform/time.h"

namespace sb {

bool Game::Raise(const Command& c) const {
  // A replay's commands are its file's: nothing else adds to them, and what the
  // interface or the automatic play raises is taken as the file's copy of it.
  if (_cmd._replay) return true;
  if (_cmd._commands.Push(c)) return true;
  if (_cmd._commandsDropped++ == 0) Logs::Warning("commands: the queue is full; a command was dropped");
  return false;
}

bool Game::RaiseLatest(const Command& c) const {
  if (_cmd._replay) return true;
  if (_cmd._commands.PushLatest(c)) return true;
  if (_cmd._commandsDropped++ == 0) Logs::Warning("commands: the queue is full; a command was dropped");
  return false;
}

bool Game::RaiseOnce(const Command& c) const {
  for (int i = 0; i < _cmd._commands.Size(); ++i)
    if (_cmd._commands[i] == c) return true;
  return Raise(c);
}

void Game::RunCommands() {
  const int64_t frame = Time::FrameCount();
  if (_cmd._replay) ReplayCommands();
  // Carrying one out may raise more (none does today); those wait for the next frame.
  const int n = _cmd._commands.Size();
  for (int i = 0; i < n; ++i) {
    const Command c = _cmd._commands[i];
    if (_cmd._recorder) _cmd._recorder->Commanded(frame, c);
    Execute(c);
  }
  if (_cmd._commands.Size() == n) {
    _cmd._commands.Clear();
    return;
  }
  CommandQueue later;
  for (int i = n; i < _cmd._commands.Size(); ++i) later.Push(_cmd._commands[i]);
  _cmd._commands = later;
}

void Game::Execute(const Command& c) {
  if (ExecuteCollections(c) || ExecuteProgress(c) || ExecuteControls(c) || ExecuteDebug(c)) return;
  Logs::Warning(std::string("commands: nothing carries out \"").append(InfoOf(c.Kind).Name).append("\""));
}

int Game::BagCode(int i) const {
  if (i < 0 || i >= int(_bagState._bag.size())) return -1;
  const Item& it = _bagState._bag[size_t(i)];
  return int(it.Tool) * 32 + it.Tier;
}

}  // namespace sb
