// What the multipliers cost: every shot reads Power and SpraySpeed, and every fire put
// out reads the coin factors, all computed afresh from the stored levels. With three
// ducks and drones that is a few hundred reads a second.
#include <benchmark/benchmark.h>

#include "core/game.h"

namespace sb {
namespace {

// The two reads every shot makes: the water pressure and the spray speed.
void BM_ShotMultipliers(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    benchmark::DoNotOptimize(game.Power());
    benchmark::DoNotOptimize(game.SpraySpeed());
  }
}
BENCHMARK(BM_ShotMultipliers);

// The coins one put-out fire pays, as every kill reads them.
void BM_KillCoins(benchmark::State& state) {
  Game game;
  for (auto _ : state) benchmark::DoNotOptimize(game.KillCoins(1));
}
BENCHMARK(BM_KillCoins);

}  // namespace
}  // namespace sb
