// The save code: the note under its buttons, the checked record waiting for the
// import's confirmation, the command line's files and the close after an import.
//
// Game holds one as _saveCode; the fields keep the names they had in Game.
#pragma once
#include <string>

namespace sb {

struct SaveCodeState {
  // Save code
  std::string _codeNote;                 // the line under the save code buttons
  double _codeNoteUntil = -1;            // real time it goes
  std::string _importJson;               // the checked record waiting for that confirmation
  std::string _exportFile, _importFile;  // the command line's -export and -import files
  double _quitAt = -1;                   // real time at which the app closes after an import
};

}  // namespace sb
