// The player's commands on their way to the one point of Step that carries them out,
// and the record or replay of the run (automation/commands.cpp, record_run.cpp,
// replay_run.cpp).
//
// Game holds one as _cmd; the fields keep the names they had in Game.
#pragma once
#include <cstddef>
#include <memory>

#include "automation/command.h"
#include "platform/math.h"

namespace sb {

class RecordWriter;
struct RunRecord;

struct CommandState {
  // Commands. Mutable: raising is the interface's one way to ask for a change, and the
  // interface sees the game as const, so the raising methods are const and write only these.
  mutable CommandQueue _commands;
  mutable int _commandsDropped = 0;  // raised into a full queue, counted for one warning

  // Record and replay
  std::unique_ptr<RecordWriter> _recorder;
  std::unique_ptr<RunRecord> _replay;
  // While a replay waits for the frame its run started on (after a store wait).
  bool _replayWait = false;
  bool _refused = false;         // the run stops at the start (a replay's file refused, an import done): nothing runs
  bool _resultsWritten = false;  // FinishTimedRun has run
  // Where the replay stands in its file's lists.
  size_t _replayCmd = 0, _replayClock = 0, _replayScreen = 0, _replayUpdate = 0, _replayClip = 0;
  // What the record last wrote of the screen, to write it again only when it changes.
  int _recW = 0, _recH = 0;
  Rect _recSafe;
};

}  // namespace sb
