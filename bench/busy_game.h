// The busiest floor the benchmarks measure on: stage 35 (about 500 fires) with three
// ducks holding tier-18 tools of different kinds, started the way the host starts the
// game, in a data folder of its own.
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
  // Clears the scene, the clock and the folder.
  void End();
};

}  // namespace sb
