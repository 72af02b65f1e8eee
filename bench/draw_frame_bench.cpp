// Drawing a busy frame with SDL's software renderer, as a machine without a GPU draws
// it: the busy floor at stage 20 (about 470 fires) and stage 35 (about 500), the boss
// fight and the forest, at 540 x 960 and 1080 x 1920.
//
// Each benchmark starts its own game (BusyGame, three ducks, automatic play on the
// floors) on a screen of its size, plays 4 seconds, then measures 40 frames in a row: per frame the
// game steps and the interface runs its two passes (not timed), and the frame is drawn
// into an offscreen target and finished (timed). So every run measures the same 40
// frames, alone or among the other benchmarks. The time is the drawing thread's
// processor milliseconds per frame (wall_ms the clock's, the same on an idle machine);
// p95_ms is the 95th percentile of the 40, screens the output pixels painted per frame
// over the screen's area (overdraw), beside the draw calls and sprites of the frame.
//
// BM_DrawFrameRawCopy draws the same frames' sprites and interface with plain
// SDL_RenderCopyEx calls (raw_copy.h): what SDL itself costs for that picture.
//
// SOAKBILL_BENCH_SHOTS=FOLDER writes the first measured frame of each as a PNG.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "busy_game.h"
#include "core/game.h"
#include "platform/gui.h"
#include "platform/host.h"
#include "platform/host_internal.h"
#include "platform/random.h"
#include "platform/render_sdl.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/fx.h"
#include "raw_copy.h"

namespace sb {
namespace {

constexpr int WarmFrames = 240, MeasuredFrames = 40;

struct DrawScene {
  const char* Name;
  std::vector<std::string> Options;
};

// The scenes of the picture reference test (tests/core/reference_scenes.h), and the
// busy floor's deeper twin.
const std::vector<DrawScene>& DrawScenes() {
  static const std::vector<DrawScene> scenes = {
      {"stage20", {"-startstage", "20", "-squad", "3", "-autoplay", "-noboss"}},
      {"stage35", {"-startstage", "35", "-squad", "3", "-autoplay", "-noboss"}},
      {"boss", {"-squad", "3", "-panel", "goboss"}},
      {"forest", {"-squad", "3", "-forest"}},
  };
  return scenes;
}

// The drawing thread's own processor time: the software renderer draws on the calling
// thread, and this stays the same on a machine busy with other work.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Everything process-wide a frame's picture depends on, as a fresh start has it.
void ResetForDrawing(int w, int h) {
  Scene::Clear();
  Host::Reset();
  Screen::Set(w, h);
  Rand::Seed(11);
  Gui::DrawList().Clear();
  Gui::ReleaseCaches();
  Art::Reset();
  Fx::ResetArt();
}

void StepAndLayOut() {
  Time::Advance(1 / 60.0);
  HostBeginAndStep();
  Scene::Flush();
  Gui::DrawList().Clear();
  HostDispatchInterface(Event::Plain(EventType::Layout));
  HostDispatchInterface(Event::Plain(EventType::Repaint));
}

double Percentile95(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.95))];
}

void DrawFrames(benchmark::State& state, const DrawScene* scene, int w, int h, bool raw) {
  ResetForDrawing(w, h);
  BusyGame busy = BusyGame::StartWith("soakbill_draw_bench", WarmFrames, scene->Options);
  {
    auto target = OffscreenTarget::Create(w, h);
    if (!target) {
      state.SkipWithError("no offscreen target");
      busy.End();
      return;
    }
    RenderBackend backend(target->Renderer());
    RawCopyFrame copy(target->Renderer());
    // Two frames first, not measured: in the first the textures upload and the texts are
    // laid out, in the second the back of the room is drawn into its picture.
    for (int i = 0; i < 2; ++i) {
      StepAndLayOut();
      backend.RenderFrame(Gui::DrawList());
    }
    copy.Capture(Gui::DrawList());
    copy.Draw();
    const char* shots = std::getenv("SOAKBILL_BENCH_SHOTS");

    std::vector<double> ms;
    ms.reserve(MeasuredFrames);
    double screens = 0, calls = 0, sprites = 0, wall = 0, cached = 0, soft = 0, redraws = 0, hidden = 0;
    for (auto _ : state) {
      StepAndLayOut();
      if (raw) copy.Capture(Gui::DrawList());
      const auto w0 = std::chrono::steady_clock::now();
      const double t0 = ThreadSeconds();
      if (raw) {
        copy.Draw();
      } else {
        backend.RenderFrame(Gui::DrawList());
        SDL_RenderFlush(target->Renderer());
      }
      const double s = ThreadSeconds() - t0;
      wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
      state.SetIterationTime(s);
      ms.push_back(s * 1e3);
      const RenderStats& st = backend.Stats();
      screens += raw ? 0 : st.PixelsCovered / (double(w) * h);
      calls += raw ? copy.Calls() : st.DrawCalls;
      sprites += st.Sprites;
      cached += st.CachedSprites;
      soft += st.SoftSprites;
      hidden += st.Hidden;
      redraws += st.CacheRedraws;
      if (shots && ms.size() == 1)
        backend.SavePng(std::string(shots) + "/" + (raw ? "raw_" : "") + scene->Name + "_" + std::to_string(w) +
                        "x" + std::to_string(h) + ".png");
    }
    const double n = double(ms.size());
    state.counters["p95_ms"] = Percentile95(ms);
    state.counters["wall_ms"] = wall / n * 1e3;
    state.counters["draw_calls"] = calls / n;
    if (!raw) {
      state.counters["screens"] = screens / n;
      state.counters["sprites"] = sprites / n;
      state.counters["cached_sprites"] = cached / n;  // drawn once into the back of the room's picture
      state.counters["soft_sprites"] = soft / n;      // drawn small and scaled up
      state.counters["hidden_sprites"] = hidden / n;  // left out under opaque pixels drawn later
      state.counters["cache_redraws"] = redraws;      // frames the back of the room was drawn again
    }
    state.counters["fires"] = double(busy.Instance->Fires().size());
    Gui::DrawList().Clear();
    Gui::ReleaseCaches();  // the texts' copies go before the backend
    Scene::Clear();
  }
  busy.End();
}

const bool Registered = [] {
  for (const DrawScene& s : DrawScenes())
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}})
      for (bool raw : {false, true}) {
        const std::string name = std::string(raw ? "BM_DrawFrameRawCopy/" : "BM_DrawFrame/") + s.Name + "/" +
                                 std::to_string(w) + "x" + std::to_string(h);
        benchmark::RegisterBenchmark(name.c_str(), DrawFrames, &s, w, h, raw)
            ->UseManualTime()
            ->Iterations(MeasuredFrames)
            ->Unit(benchmark::kMillisecond);
      }
  return true;
}();

}  // namespace
}  // namespace sb
