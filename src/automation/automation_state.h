// Automation and diagnostics: the command line's options and test hooks, the event
// log, screenshots and the automatic quit, the debug panel's switches and the
// automatic play.
//
// Game holds one as _automation; the fields keep the names they had in Game.
#pragma once
#include <deque>
#include <string>
#include <vector>

namespace sb {

struct AutomationState {
  // Command line, test hooks, diagnostics
  // The automatic play runs; the command line asked for the showcase.
  bool _autoplay = false, _showcaseArg = false;
  std::string _log = "type,time,detail\n";  // the event log, as CSV
  std::deque<float> _shots;                 // screenshot times, earliest first
  std::string _outDir;                      // the -outdir folder
  float _quitAfter = -1;                    // game seconds to quit after (-1: never)
  int _shotIndex = 0;                       // the next screenshot's number
  double _snapT = 0;                        // clock time of the next log snapshot
  std::vector<double> _clearTimes;          // clock times of floor clears
  int _forceTool = -1, _forceTier = 0;  // the tool and tier the command line gives the squad (-1: its own)
  std::string _mixTools;                // the command line's list of tools for the members
  int _forestLv = 0;                    // the forest's level the command line asks for (0: the record's)
  std::string _panelArg;                // the -panel name
  bool _testPrest = false, _testPrest2 = false;  // the -panel meta scenario's two moves were made
  bool _infGems = false;                         // the debug cheat of unlimited gems is on

  // The automatic play
  double _affordSince = -1;  // game time the cheapest card became affordable; -1 while it is not
  float _autoBagT = 0;       // game seconds to the next bag step
  int _autoBagSteps = 0;     // steps of the automatic play's bag step since its last rest
  bool _autoPermDue = false;  // the automatic play moved: spend the seeds once they arrive
  // The last lost boss fight and forest: the level, the share of the work done, and the
  // squad's output per hit point of the target then (a share of 0: none lost since a win).
  int _lostBossLv = 0, _lostForestLv = 0;
  double _lostBossDone = 0, _lostBossOutput = 0;
  double _lostForestDone = 0, _lostForestOutput = 0;
};

}  // namespace sb
