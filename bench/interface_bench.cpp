// One frame of the heads-up display at work: a layout pass and a repaint pass of the
// whole interface on a busy floor (stage 35, three ducks, coins and damage numbers
// flying), on a 1080 x 2340 phone screen. The text is warm after the first frames,
// so a pass costs lookups and quads; what it still allocates is counted. The same
// frame is measured with the bag panel open on a full bag, on the collection, with the
// settings panel open, and in the showcase with its gallery bar.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "alloc_count.h"
#include "busy_game.h"
#include "core/game.h"
#include "core/game_access.h"
#include "model/tools.h"
#include "platform/gui.h"
#include "platform/host_internal.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/time.h"

namespace sb {
namespace {

void Pass(Game& game, EventType t) {
  Gui::BeginPass(Event::Plain(t));
  game.DrawInterface();
  Gui::EndPass();
}

void BM_InterfaceFrame(benchmark::State& state) {
  Screen::Set(1080, 2340, Rect(0, 0, 1080, 2260));
  BusyGame busy = BusyGame::Start("soakbill_interface_bench", 0);
  Game* game = busy.Instance;
  // 0: the display alone; 1: the bag panel over a full bag; 2: the collection list;
  // 3: the settings panel; 4: the showcase.
  const int panel = int(state.range(0));
  if (panel == 3) GameAccess{*game}.SoundOpen() = true;
  if (panel == 4) game->StartShowcase();
  if (panel == 1 || panel == 2) {
    GameAccess a{*game};
    const auto& order = Tools::DexOrder();
    for (int k = 0; k < Game::BagSize; ++k) a.BagItems().push_back(Item{order[size_t(k) % order.size()], 1 + k % 18, 0});
    a.BagOpen() = true;
    a.DexOpen() = panel == 2;
  }
  for (int i = 0; i < 180; ++i) {
    Time::Advance(1 / 60.0);
    HostBeginAndStep();
    Scene::Flush();
    Gui::DrawList().Clear();
    Pass(*game, EventType::Layout);
    Pass(*game, EventType::Repaint);
  }

  std::vector<double> us;
  us.reserve(600);
  int64_t allocs = 0, quads = 0;
  for (auto _ : state) {
    us.clear();
    allocs = quads = 0;
    for (int i = 0; i < 600; ++i) {
      Time::Advance(1 / 60.0);
      HostBeginAndStep();
      Scene::Flush();
      Gui::DrawList().Clear();
      const int64_t before = bench::Allocs();
      const auto t0 = std::chrono::steady_clock::now();
      Pass(*game, EventType::Layout);
      Pass(*game, EventType::Repaint);
      us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
      allocs += bench::Allocs() - before;
      quads += int64_t(Gui::DrawList().Quads().size());
    }
  }
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
  state.counters["worst_us"] = us.back();
  state.counters["allocs/frame"] = double(allocs) / 600;
  state.counters["quads/frame"] = double(quads) / 600;
  busy.End();
  Screen::Set(540, 960);
}
BENCHMARK(BM_InterfaceFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sb
