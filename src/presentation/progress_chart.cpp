// Draws a run's progress as a chart: three panels over one time axis (stage, coins on
// a log scale, gems), with a strip of purchase ticks below and full-height lines at
// prestiges and boss wins.
#include "presentation/progress_chart.h"

#include <algorithm>
#include <cmath>

#include "base/fmt.h"
#include "platform/gui.h"
#include "platform/picture.h"

namespace sb {

namespace {

constexpr Color Paper{0.98f, 0.96f, 0.91f, 1};
constexpr Color PanelFill{1, 1, 1, 1};
constexpr Color Frame{0.62f, 0.56f, 0.5f, 1};
constexpr Color Grid{0.89f, 0.86f, 0.81f, 1};
constexpr Color Ink{0.24f, 0.18f, 0.14f, 1};
constexpr Color SoftInk{0.45f, 0.38f, 0.32f, 1};
constexpr Color StageInk{0.92f, 0.42f, 0.12f, 1};
constexpr Color CoinInk{0.78f, 0.56f, 0.02f, 1};
constexpr Color GemInk{0.16f, 0.47f, 0.88f, 1};
constexpr Color BuyInk{0.25f, 0.62f, 0.3f, 1};
constexpr Color PrestigeInk{0.56f, 0.3f, 0.75f, 1};
constexpr Color BossInk{0.86f, 0.2f, 0.18f, 1};

// Pixels from the top left. The panels start at 124, 370 and 616, the purchase strip runs from 850
// to 880, and the axis title ends at 958, so the picture's height must cover that.
constexpr float Left = 150, Right = ProgressChart::Width - 40;
constexpr float PanelTop = 124, PanelH = 220, PanelGap = 26;
constexpr float BuyTop = PanelTop + 3 * PanelH + 2 * PanelGap + 14, BuyH = 30;

struct Painter {
  FontPtr Font;

  void Fill(Rect r, Color c) const {
    Gui::SetColor(c);
    Gui::DrawTexture(r, nullptr);
  }
  void Text(Rect r, std::string_view t, int px, Color c, TextAnchor a, bool bold = false) const {
    GuiStyle st;
    st.Font = Font;
    st.FontSize = px;
    st.Bold = bold;
    st.Alignment = a;
    st.TextColor = c;
    // Fill leaves its colour set in Gui; white keeps it from tinting the text, whose colour comes
    // from the style.
    Gui::SetColor(Color::White());
    Gui::Label(r, t, st);
  }
  // A line of thickness t, stamped pixel by pixel (the toolkit draws upright quads only).
  void Segment(Vec2 a, Vec2 b, float t, Color c) const {
    const float dx = b.x - a.x, dy = b.y - a.y;
    // Level, upright and very short lines become one quad, widened by t / 2 on each side so
    // corners join. From (10, 50) to (110, 50) with t 3 it is 103 by 3 at (8.5, 48.5). It also
    // keeps n at 1 or more below.
    if (std::fabs(dx) < 0.5f || std::fabs(dy) < 0.5f) {
      Fill(Rect(std::min(a.x, b.x) - t / 2, std::min(a.y, b.y) - t / 2, std::fabs(dx) + t, std::fabs(dy) + t),
           c);
      return;
    }
    // One stamp per pixel of the longer side leaves no gaps: 30 across and 12 down gives 31
    // stamps. The stamps overlap, so a translucent colour would come out uneven.
    const int n = int(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
    for (int i = 0; i <= n; ++i) {
      const float k = float(i) / float(n);
      Fill(Rect(a.x + dx * k - t / 2, a.y + dy * k - t / 2, t, t), c);
    }
  }
};

// 1, 2 or 5 times a power of ten, so that range / step gives at most `ticks` steps.
double NiceStep(double range, int ticks) {
  // Written as a negation so that NaN is caught along with zero and negative ranges, which have no
  // usable logarithm.
  if (!(range > 0)) return 1;
  // Range 37 in 5 ticks: raw is 7.4 and mag is 1, so 1, 2 and 5 are too small and the step is 10.
  // Range 12 gives raw 2.4 and step 5.
  const double raw = range / ticks, mag = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * mag >= raw) return m * mag;
  // Reached if rounding in the logarithm or the power leaves mag a little too small.
  return 10 * mag;
}

std::string ClockText(double s) {
  // Negative times show as zero and fractions are cut: 3725.9 becomes 1:02:05. Hours are neither
  // padded nor wrapped at a day.
  const long t = long(std::max(0.0, s));
  return std::to_string(t / 3600) + ":" + Fmt::Padded(double(t / 60 % 60), 2) + ":" +
         Fmt::Padded(double(t % 60), 2);
}

// One panel: its frame, grid and labels; value v maps to a height between lo and hi.
struct Panel {
  Rect Box;
  double Lo = 0, Hi = 1;
  // Pixel rows count downwards, so Lo sits on the bottom edge. In a box from 124 to 344 with
  // values 0 to 5, 2 lands at 256. Values outside the range stick to the edge, and an empty range
  // maps to the bottom.
  float Y(double v) const {
    const double k = Hi > Lo ? (std::clamp(v, Lo, Hi) - Lo) / (Hi - Lo) : 0;
    return Box.YMax() - float(k) * Box.h;
  }
};

// Returns the panel so the caller plots its series on the very scale the grid was drawn with. The
// step must be above zero or the loop never ends. With logScale, lo, hi and step are powers of
// ten.
Panel DrawPanel(const Painter& p, float top, std::string_view title, Color ink, double lo, double hi,
                double step, bool logScale) {
  Panel pn{Rect(Left, top, Right - Left, PanelH), lo, hi};
  // The frame is a larger block; the fill on top leaves a border of 2 pixels.
  p.Fill(Rect(pn.Box.x - 2, pn.Box.y - 2, pn.Box.w + 4, pn.Box.h + 4), Frame);
  p.Fill(pn.Box, PanelFill);
  // The small slack keeps the top label when repeated adding overshoots hi by a rounding error.
  for (double v = lo; v <= hi + 1e-9; v += step) {
    const float y = pn.Y(v);
    // The lines at lo and hi are left out, as the frame already marks them; their labels are still
    // drawn.
    if (v > lo && v < hi - 1e-9) p.Fill(Rect(pn.Box.x, y - 0.5f, pn.Box.w, 1), Grid);
    const std::string label = logScale ? Fmt::Letters(std::pow(10.0, v)) : Fmt::Letters(v);
    p.Text(Rect(Left - 120, y - 14, 108, 28), label, 20, SoftInk, TextAnchor::MiddleRight);
  }
  p.Fill(Rect(pn.Box.x + 8, pn.Box.y + 8, 10, 22), ink);
  p.Text(Rect(pn.Box.x + 24, pn.Box.y + 4, 600, 30), title, 22, Ink, TextAnchor::MiddleLeft, true);
  return pn;
}

// The highest stage, coins and gems the snapshots reach.
struct Peaks {
  int Stage = 0;
  // Coins start at 1 so the logarithm taken of the peak is never below zero.
  double Coins = 1, Gems = 0;
};

Peaks PeaksOf(const ProgressSeries& s) {
  Peaks k;
  // The scales need the highest values, not the last ones, as a series may fall again during the
  // run.
  for (const auto& m : s.Samples) {
    k.Stage = std::max(k.Stage, m.Stage);
    k.Coins = std::max(k.Coins, m.Coins);
    k.Gems = std::max(k.Gems, m.Gems);
  }
  return k;
}

// The title, a line of totals and the key to the marks.
void DrawHeader(const Painter& p, const ProgressSeries& s, const Peaks& k) {
  p.Text(Rect(Left, 18, 700, 44), "진행 그래프", 36, Ink, TextAnchor::MiddleLeft, true);
  const std::string totals = "게임 시간 " + ClockText(s.End) + " · 기록 " + std::to_string(s.Samples.size()) +
                             "개 · 최고 스테이지 " + std::to_string(k.Stage) + " · 구매 " +
                             std::to_string(s.Buys.size()) + "회 · 프레스티지 " +
                             std::to_string(s.Prestiges.size()) + "회 · 보스 승리 " +
                             std::to_string(s.BossWins.size()) + "회";
  p.Text(Rect(Left, 64, 1100, 34), totals, 21, SoftInk, TextAnchor::MiddleLeft);
  struct Key {
    const char* Name;
    Color Ink;
    bool Line;
  };
  // Three entries 190 apart; a fourth would run off the right edge unless this start moves left.
  float x = Right - 560;
  for (const Key& key :
       {Key{"구매", BuyInk, false}, Key{"프레스티지", PrestigeInk, true}, Key{"보스 승리", BossInk, true}}) {
    // The key copies the marks: a thin bar for the full-height lines, a block for the purchases.
    if (key.Line)
      p.Fill(Rect(x, 26, 4, 30), key.Ink);
    else
      p.Fill(Rect(x - 4, 30, 12, 22), key.Ink);
    p.Text(Rect(x + 14, 22, 170, 38), key.Name, 21, Ink, TextAnchor::MiddleLeft);
    x += 190;
  }
}

// The purchase strip and the time axis in minutes below the panels.
void DrawTimeAxis(const Painter& p, const ProgressSeries& s, double end) {
  // The same mapping as X in Paint; change both together or the ticks no longer line up with the
  // series. end must be above zero, which Paint ensures.
  const auto X = [&](double t) { return Left + float(std::clamp(t / end, 0.0, 1.0)) * (Right - Left); };
  p.Fill(Rect(Left, BuyTop, Right - Left, BuyH), Color(0.94f, 0.97f, 0.93f, 1));
  p.Text(Rect(Left - 120, BuyTop, 108, BuyH), "구매", 20, BuyInk, TextAnchor::MiddleRight, true);
  for (double t : s.Buys) p.Fill(Rect(X(t) - 1, BuyTop + 3, 2, BuyH - 6), BuyInk.WithAlpha(0.7f));
  const double minutes = end / 60;
  // Takes the first step whose 12 intervals cover the run: for 90 minutes, 5 reaches 60 and 10
  // reaches 120, so it is 10. Beyond 5760 minutes the step stays at 480 and the marks grow in
  // number.
  double tick = 1;
  for (double m : {1.0, 2.0, 5.0, 10.0, 15.0, 20.0, 30.0, 60.0, 120.0, 240.0, 480.0})
    if ((tick = m) * 12 >= minutes) break;
  const float axisY = BuyTop + BuyH + 6;
  for (double m = 0; m <= minutes + 1e-9; m += tick) {
    const float x = X(m * 60);
    p.Fill(Rect(x - 0.5f, axisY, 1, 8), Frame);
    p.Text(Rect(x - 60, axisY + 8, 120, 28), Fmt::Letters(m), 20, SoftInk, TextAnchor::UpperCenter);
  }
  p.Text(Rect(Left, axisY + 40, Right - Left, 32), "게임 시간 (분)", 22, Ink, TextAnchor::MiddleCenter, true);
}

void Paint(const ProgressSeries& s, const FontPtr& font) {
  const Painter p{font};
  // At least one minute, so an empty or very short run still has an axis and X never divides by
  // zero.
  const double end = std::max(60.0, s.End);
  const auto X = [&](double t) { return Left + float(std::clamp(t / end, 0.0, 1.0)) * (Right - Left); };
  const Peaks k = PeaksOf(s);
  DrawHeader(p, s, k);

  const double stageStep = NiceStep(k.Stage, 5);
  // Stage 37 gets step 10 and top 40. The top is at least 5, which is why the grid step below is
  // worked out again: stage 1 alone would give steps of 0.2.
  const double stageHi = std::max(5.0, std::ceil(k.Stage / stageStep) * stageStep);
  const Panel stage = DrawPanel(p, PanelTop, "스테이지", StageInk, 0, stageHi, NiceStep(stageHi, 5), false);
  // Whole powers of ten, at least up to 1000. A peak of 4e12 needs 13, so the step is 3 and the
  // top is rounded up to 15, which keeps a label on the top edge.
  const double decades = std::max(3.0, std::ceil(std::log10(k.Coins)));
  const double decadeStep = std::ceil(decades / 6);
  const double coinHi = std::ceil(decades / decadeStep) * decadeStep;
  const Panel coins =
      DrawPanel(p, PanelTop + PanelH + PanelGap, "코인 (로그 눈금)", CoinInk, 0, coinHi, decadeStep, true);
  const double gemStep = NiceStep(std::max(10.0, k.Gems), 5);
  // Without gems the rounded top would be 0, so one step, here 2, is kept as the least height.
  const double gemHi = std::max(gemStep, std::ceil(k.Gems / gemStep) * gemStep);
  const Panel gems =
      DrawPanel(p, PanelTop + 2 * (PanelH + PanelGap), "다이아", GemInk, 0, gemHi, gemStep, false);
  DrawTimeAxis(p, s, end);

  // Prestiges and boss wins cross every panel; the series lie on top.
  const float top = PanelTop, bottom = BuyTop + BuyH;
  // Drawn from the first panel down through the purchase strip. Prestiges come second and cover a
  // boss win at the same time.
  for (double t : s.BossWins) p.Fill(Rect(X(t) - 1, top, 2, bottom - top), BossInk.WithAlpha(0.55f));
  for (double t : s.Prestiges) p.Fill(Rect(X(t) - 2, top, 4, bottom - top), PrestigeInk.WithAlpha(0.8f));

  // Zero coins have no logarithm; anything below 1 sits on the bottom line.
  const auto coinY = [&](double c) { return coins.Y(std::log10(std::max(1.0, c))); };
  // Each snapshot is joined to the one before it, so the samples must be in time order.
  for (size_t i = 0; i < s.Samples.size(); ++i) {
    const auto& m = s.Samples[i];
    const float x = X(m.T);
    if (i > 0) {
      const auto& o = s.Samples[i - 1];
      const float ox = X(o.T);
      // The stage holds until the next snapshot shows where it went.
      p.Segment({ox, stage.Y(o.Stage)}, {x, stage.Y(o.Stage)}, 3, StageInk);
      // The upright part of the step, at the time of the new snapshot; a slope would suggest
      // stages in between.
      p.Segment({x, stage.Y(o.Stage)}, {x, stage.Y(m.Stage)}, 3, StageInk);
      p.Segment({ox, coinY(o.Coins)}, {x, coinY(m.Coins)}, 3, CoinInk);
      p.Segment({ox, gems.Y(o.Gems)}, {x, gems.Y(m.Gems)}, 3, GemInk);
    }
    // With a single snapshot there are no segments, and these squares are the marks that show it.
    p.Fill(Rect(x - 3, coinY(m.Coins) - 3, 6, 6), CoinInk);
    p.Fill(Rect(x - 3, gems.Y(m.Gems) - 3, 6, 6), GemInk);
  }
  // Drawn over the empty panels, which already have their default scales.
  if (s.Samples.empty())
    p.Text(Rect(Left, PanelTop, Right - Left, 3 * PanelH + 2 * PanelGap),
           "기록이 없어요: 자동 플레이(-autoplay)가 1분마다 남기는 \"snap\" 줄이 그래프가 돼요", 26, SoftInk,
           TextAnchor::MiddleCenter);
}

}  // namespace

bool ProgressChart::Save(const ProgressSeries& s, const std::string& path, const FontPtr& font) {
  // The callback holds s and font by reference, so it must not be kept beyond this call. The
  // result of SavePng is passed on as it is.
  return Picture::SavePng(
      Width, Height, Paper, [&] { Paint(s, font); }, path);
}

}  // namespace sb
