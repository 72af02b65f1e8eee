// The busiest floor the benchmarks measure on: stage 35 (about 500 fires) with three
// ducks holding tier-18 tools of different kinds, started the way the host starts the
// game, in a data folder of its own, on services reset as a fresh process has them
// (the screen excepted: a benchmark may set its own first), so what ran before in the
// benchmark program changes nothing.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace sb {

class Game;

struct BusyGame {
  Game* Instance = nullptr;
  std::filesystem::path Dir;

  // Starts the game in a fresh folder named `name` under the temp folder and runs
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
