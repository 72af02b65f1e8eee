// Headless automatic play as players' scripts and CI run it, through the host's own
// loop, on floors only (no boss fights, so no training mission either): from a fresh
// start and from stages 35, 150 and 400, with a squad of three. Each run starts on
// services reset as a fresh process has them. Reports game seconds per wall second and
// per CPU second, the start-up and the results written at the end included: an
// automated run of half an hour should take seconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "core/game.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/os.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "service_reset.h"

namespace sb {
namespace {

constexpr double GameSeconds = 600;

void BM_HeadlessAutoplay(benchmark::State& state) {
  const std::string stage = std::to_string(state.range(0));
  // The data folder in memory, fresh for each run: the saves cost no disk sync here.
  bench::Folder dir("soakbill_autoplay_bench", bench::Folder::Where::Memory);
  const std::string quit = std::to_string(int(GameSeconds)), out = (dir.Path() / "out").string();
  const char* argv[] = {"soakbill",   "-headless", "-autoplay", "-noboss",    "-seed",       "5",
                        "-squad",     "3",         "-startstage", stage.c_str(), "-quitafter", quit.c_str(),
                        "-outdir",    out.c_str()};
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetAllServices();
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
    setenv("SOAKBILL_DATA_DIR", dir.Path().c_str(), 1);
    Os::ResetDataDirForTests();
    Logs::SetEcho(false);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    const std::clock_t c0 = std::clock();
    Host::Run(int(std::size(argv)), const_cast<char**>(argv), Bootstrap::Ensure, Game::HostOptionsOf(int(std::size(argv)), const_cast<char**>(argv)));
    cpu += double(std::clock() - c0) / CLOCKS_PER_SEC;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["game_s_per_wall_s"] = GameSeconds * double(state.iterations()) / wall;
  // On a shared machine the wall figure also counts the time others held the core.
  state.counters["game_s_per_cpu_s"] = GameSeconds * double(state.iterations()) / cpu;
  ResetAllServices();
  Logs::SetEcho(true);
}
BENCHMARK(BM_HeadlessAutoplay)->Arg(1)->Arg(35)->Arg(150)->Arg(400)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sb
