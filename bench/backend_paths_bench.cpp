// The render backend on a busy floor (stage 20, three ducks, automatic play, no boss)
// with SDL's software renderer: milliseconds of processor time per drawn frame, world
// and interface (the mean, and p95_ms), and how the frame reached SDL (geometry calls,
// texture copies).
//
// Arguments: output width and height. The game runs 120 frames before timing, then
// steps one frame per iteration so the picture keeps moving as it does in a window.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "busy_game.h"
#include "platform/gui.h"
#include "platform/host_internal.h"
#include "platform/render_sdl.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/time.h"

namespace sb {
namespace {

void BM_BusyFloorSoftwareFrame(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  Screen::Set(w, h);
  auto target = OffscreenTarget::Create(w, h);
  auto backend = std::make_unique<RenderBackend>(target->Renderer());
  BusyGame busy =
      BusyGame::Start("soakbill_backend_paths_bench", 120, {"-startstage", "20", "-autoplay", "-noboss"});
  double calls = 0, copies = 0, covered = 0;
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    Time::Advance(1 / 60.0);
    HostBeginAndStep();
    Scene::Flush();
    HostDispatchInterface(Event::Plain(EventType::Layout));
    HostDispatchInterface(Event::Plain(EventType::Repaint));
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    backend->RenderFrame(Gui::DrawList());
    SDL_RenderFlush(target->Renderer());
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    state.PauseTiming();
    Gui::DrawList().Clear();
    calls += backend->Stats().DrawCalls;
    copies += backend->Stats().Copies;
    covered += backend->Stats().PixelsCovered;
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  state.counters["draw_calls"] = calls / n;
  state.counters["copies"] = copies / n;
  state.counters["screens"] = covered / n / (double(w) * h);
  std::sort(ms.begin(), ms.end());
  state.counters["p95_ms"] = ms.empty() ? 0 : ms[ms.size() * 95 / 100];
  Gui::ReleaseCaches();
  backend.reset();
  busy.End();
}
BENCHMARK(BM_BusyFloorSoftwareFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sb
