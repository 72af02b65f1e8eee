// Where the run stands: the building, floor and stage, and the floor cycle's state
// with its clock and banners (core/floor_cycle.cpp, core/floor_states.cpp).
//
// Game holds one as _cycle; the fields keep the names they had in Game.
#pragma once
#include <string>

namespace sb {

struct CycleState {
  // The floor cycle; values are stable, the save and the log rely on them.
  enum class State { Playing = 0, FloorClear = 1, Climbing = 2, ChapterClear = 3 };

  // Floor position
  // Building, floor 0-4, stage; the start options; the best stage reached.
  int _chapter = 1, _floor = 0, _stage = 1, _startStage = 1, _startSquad = 0, _bestStage = 1;

  // Flow state
  State _state = State::Playing;  // where the floor cycle stands
  float _stateT = 0;              // seconds in the current state
  bool _climbed = false;          // the climb has moved the squad to the next floor
  double _stageStartT = 0;        // clock time the stage began
  std::string _bigBanner;         // the big banner's text; empty when none shows
  // Outside the clear states the banner shows on its own real-time clock (-1: none).
  float _bannerT = -1;
  // A banner waiting for the floor-clear banner to have had its time (a duck that
  // joins at the clear is announced on the new floor).
  std::string _nextBanner;
};

}  // namespace sb
