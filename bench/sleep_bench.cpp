// What a second of play costs the game's own logic awake at 60 frames a second and
// asleep at 20, on the busiest floor kept burning (the same 500 fires in both); nothing
// is drawn in either. The sleep screen exists to save battery, so asleep must cost at
// most a third of awake. Reports both in ms of logic per second of play, and the share.
#include <benchmark/benchmark.h>

#include <chrono>

#include "busy_game.h"
#include "core/game.h"
#include "platform/host_internal.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace sb {
namespace {

// Milliseconds of logic for `seconds` of play at `fps` frames a second.
double PlayCost(bool asleep, int fps, int seconds) {
  BusyGame busy =
      BusyGame::Start(asleep ? "soakbill_sleep_bench" : "soakbill_awake_bench", 0,
                      asleep ? std::vector<std::string>{"-panel", "sleep"} : std::vector<std::string>{});
  busy.KeepFiresBurning();
  for (int i = 0; i < 60; ++i) {
    Time::Advance(1.0 / fps);
    HostBeginAndStep();
    Scene::Flush();
  }
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < fps * seconds; ++i) {
    Time::Advance(1.0 / fps);
    HostBeginAndStep();
    Scene::Flush();
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  const bool slept = busy.Instance->Asleep();
  busy.End();
  return slept == asleep ? ms / seconds : -1;
}

void BM_SleepCostPerSecondOfPlay(benchmark::State& state) {
  double awake = 0, asleep = 0;
  for (auto _ : state) {
    awake = PlayCost(false, 60, 20);
    asleep = PlayCost(true, 20, 20);
  }
  state.counters["awake_ms_per_s"] = awake;
  state.counters["asleep_ms_per_s"] = asleep;
  state.counters["asleep_share"] = awake > 0 ? asleep / awake : 0;
  if (asleep < 0 || awake <= 0)
    state.SkipWithError("the game did not stay in the state measured");
  else if (asleep > awake / 3)
    state.SkipWithError("asleep costs more than a third of awake");
}
BENCHMARK(BM_SleepCostPerSecondOfPlay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sb
