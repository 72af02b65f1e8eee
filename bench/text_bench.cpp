// The interface's text path once warm: a repaint of 200 unchanged labels must cost
// hash lookups and quads only, with nothing rasterised and nothing allocated.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alloc_count.h"
#include "service_reset.h"
#include "platform/gui.h"
#include "platform/log.h"
#include "platform/text_cache.h"

namespace sb {
namespace {

struct BenchLabel {
  Rect R;
  std::string Text;
  GuiStyle Style;
};

std::vector<BenchLabel> MakeLabels() {
  const char* words[] = {"층 화재 진압", "코인 +1,250", "보석 ×3 · 보너스", "▶ 다음 층", "소방 오리 Lv.",
                         "남은 시간 ~ 12초", "▲ 공격력 강화", "생존자 구조 완료!"};
  const int sizes[] = {22, 28, 36, 48};
  std::vector<BenchLabel> labels;
  for (int i = 0; i < 200; ++i) {
    BenchLabel l;
    l.Text = std::to_string(i % 50) + words[i % 8];
    l.Style.FontSize = sizes[i % 4];
    l.Style.Bold = i % 3 == 0;
    l.Style.Alignment = TextAnchor(i % 9);
    l.Style.WordWrap = i % 10 == 0;
    l.Style.Clip = i % 7 == 0 ? TextClipping::Clip : TextClipping::Overflow;
    l.R = {float(i % 4) * 270, float(i / 4) * 38, i % 10 == 0 ? 120.f : 260.f, 36};
    labels.push_back(std::move(l));
  }
  return labels;
}

void RepaintLabels(const std::vector<BenchLabel>& labels) {
  Gui::DrawList().Clear();
  Gui::BeginPass(Event::Plain(EventType::Repaint));
  Gui::SetMatrix({{0, 0}, 0.5f});
  for (const BenchLabel& l : labels) Gui::Label(l.R, l.Text, l.Style);
  Gui::EndPass();
}

void BM_RepaintCachedKoreanLabels(benchmark::State& state) {
  ResetAllServices();  // the text cache as a fresh process has it, whatever ran before
  Logs::SetEcho(false);
  if (!Font::Default()) {
    state.SkipWithError("no system font");
    return;
  }
  const std::vector<BenchLabel> labels = MakeLabels();
  RepaintLabels(labels);  // warm: rasterise and measure everything once
  RepaintLabels(labels);
  const TextCacheStats start = TextCache::Shared().Stats();
  int64_t allocs = 0;
  for (auto _ : state) {
    int64_t before = bench::Allocs();
    RepaintLabels(labels);
    allocs += bench::Allocs() - before;
    benchmark::DoNotOptimize(Gui::DrawList().Quads().data());
  }
  const TextCacheStats& end = TextCache::Shared().Stats();
  double passes = double(state.iterations());
  state.counters["quads"] = double(Gui::DrawList().Quads().size());
  state.counters["renders/pass"] = double(end.Renders - start.Renders) / passes;
  state.counters["layouts/pass"] = double(end.Layouts - start.Layouts) / passes;
  state.counters["allocs/pass"] = double(allocs) / passes;
}
BENCHMARK(BM_RepaintCachedKoreanLabels)->Unit(benchmark::kMicrosecond);

// The cost of a miss, for scale: one new line measured and rasterised, at one size or
// at each of more sizes than a font keeps open (every line then resizes a face).
void BM_RasteriseNewLine(benchmark::State& state) {
  Logs::SetEcho(false);
  FontPtr font = Font::FromSystem({"Noto Sans CJK KR"});
  if (!font) font = Font::Default();
  if (!font) {
    state.SkipWithError("no system font");
    return;
  }
  const int sizes = int(state.range(0));
  int n = 0;
  for (auto _ : state) {
    const int px = 28 + 2 * (n % sizes);
    TexturePtr t = font->Render("생존자 " + std::to_string(n++) + "명 구조", px, false);
    benchmark::DoNotOptimize(t.get());
  }
}
BENCHMARK(BM_RasteriseNewLine)->Arg(1)->Arg(3 * Font::MaxOpenFaces)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sb
