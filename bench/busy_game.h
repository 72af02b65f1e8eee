// The busiest floor the benchmarks measure on: stage 35 (about 500 fires) with three
// ducks holding tier-18 tools of different kinds, started the way the host starts the
// game, in a data folder of its own in memory, on services reset as a fresh process has them
// (the screen excepted: a benchmark may set its own first), so what ran before in the
// benchmark program changes nothing.
#pragma once
#include <string>
#include <vector>

#include "bench_folder.h"

namespace sb {

class Game;

struct BusyGame {
  Game* Instance = nullptr;
  bench::Folder Dir;  // the data folder, in memory: saves cost no disk sync here

  // Starts the game in a fresh folder named after `name` and runs
  // `frames` frames so the squad is at work; `extra` options follow the usual ones.
  static BusyGame Start(const char* name, int frames, const std::vector<std::string>& extra = {});
  // The same with `options` in place of the usual ones.
  static BusyGame StartWith(const char* name, int frames, const std::vector<std::string>& options);
  // Every fire of the floor given hit points no tool gets through, so the floor stays
  // as busy as it started for as long as it is measured.
  void KeepFiresBurning();
  // Clears the scene, the clock and the folder.
  void End();
};

}  // namespace sb
