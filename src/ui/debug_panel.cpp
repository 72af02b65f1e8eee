// The debug panel with its measurements and cheat buttons, and the on-screen error list.
// The buttons raise commands like any other (so a replay plays them too); what the
// measurements count belongs to automation (automation/debug_panel.cpp), as do the
// captured errors (automation/error_capture.cpp).
//
// Both are drawn every interface pass and react in the same call. Their texts are
// built in fixed buffers (the error list in kept strings), so an open panel allocates
// nothing once warm.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "base/config.h"
#include "core/game.h"
#include "model/tiers.h"
#include "model/tools.h"
#include "platform/font.h"
#include "platform/time.h"

namespace sb {

namespace {

// The tools "도구 바꿔보기" walks through: one of each way of spraying.
constexpr std::array<Tool, 7> ToolCycle = {Tool::WaterGun, Tool::Extinguisher, Tool::Balloon,  Tool::Hose,
                                           Tool::Foam,     Tool::Cannon,       Tool::Sprinkler};

// Opaque: the panel lies over a busy, flickering room and must stay readable.
constexpr Color PanelDark{0.13f, 0.11f, 0.1f, 1};
constexpr Color PanelEdge{0.36f, 0.3f, 0.26f, 1};
constexpr Color PanelInset{0.19f, 0.16f, 0.14f, 1};
constexpr Color MeasureInk{1, 0.95f, 0.86f, 1};
constexpr Color ErrorInk{1, 0.85f, 0.8f, 1};
constexpr Color BugRed{0.86f, 0.2f, 0.18f, 1};
constexpr Color WipeRed{0.56f, 0.24f, 0.21f, 1};
constexpr Color WarnAmber{1, 0.68f, 0.16f, 1};

// How long the wipe button waits for its confirming second tap, in real seconds.
constexpr float WipeConfirmTime = 3;

// How far the dock's buttons reach above its base line; the bug button sits clear of
// them, or the dock would take its taps.
constexpr float DockReach = 8;

// The error list's text size: nominal 18, shrunk no further than this to fit.
constexpr int ErrorFontMin = 10;

// The error list's first line, before the entries.
constexpr std::string_view ErrorHeader = "이 화면을 캡처해서 보내 주세요";
// Two columns only when each stays this wide; the gap between them.
constexpr float MinColumn = 380, ColumnGap = 28;

// An entry without its trailing line breaks: an empty stack trace leaves one.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.remove_suffix(1);
  return s;
}

// Glyphs are drawn at whole pixel sizes, so small text comes out up to several per
// cent larger than it was laid out; the list is fitted for that larger size.
float DrawnGrowth(int size, float scale) {
  const float exact = float(size) * scale;
  const float px = float(Font::ClampPixelSize(int(std::lround(exact))));
  return exact > 0 ? 1.02f * std::max(1.f, px / exact) : 1.f;
}

// The width the list wraps at in one of `cols` columns of body.
float WrapWidth(const GuiStyle& st, Rect body, int cols, float grow) {
  const float colW = (body.w - float(cols - 1) * ColumnGap) / float(cols);
  return (colW - st.Padding.Left - st.Padding.Right) / grow;
}

// Whether the header and entries [first, end) fit into `cols` columns of body at the
// style's size; split is where the second column starts (the end for one column).
// Wrapped heights add up line by line, so each entry is measured on its own and the
// measurements stay cached from pass to pass.
bool FitsErrors(const GuiStyle& st, const std::vector<std::string>& errors, size_t first, int cols, Rect body,
                float grow, size_t& split) {
  const float room = WrapWidth(st, body, cols, grow);
  body.h /= grow;
  const float line = Gui::CalcHeight(st, "|", room);
  float used = Gui::CalcHeight(st, ErrorHeader, room) + line;  // the header and its blank line
  bool gap = false;  // the header's blank line already parts it from the first entry
  int col = 0;
  split = errors.size();
  for (size_t i = first; i < errors.size(); ++i) {
    const float h = Gui::CalcHeight(st, Trimmed(errors[i]), room);
    const float add = (gap ? line : 0) + h;
    gap = true;
    if (used + add <= body.h) {
      used += add;
      continue;
    }
    if (++col >= cols || h > body.h) return false;
    split = i;
    used = h;
  }
  return used <= body.h;
}

}  // namespace

void Game::DrawDebug() const {
  const float vw = _look._vw;
  // Left side below the top bar and its replay badge, clear of the counters on the
  // right; the docks it would cover are hidden while the panel shows.
  const float w = std::clamp(vw - 340, 300.f, 480.f);
  const float x = 16, y = 244, pad = 14, gap = 10, bh = 62;

  // --- Measurements
  char text[192];
  DebugMeasures(text);

  // --- The buttons, in reading order; a lone last one spans the row.
  const bool canAdd = int(_squadState._squad.size()) < Config::MaxSquad;
  const bool armed = _ui._wipeArmedUntil >= 0 && Time::RealNow() < _ui._wipeArmedUntil;
  if (!armed) _ui._wipeArmedUntil = -1;
  const int grid = canAdd ? 9 : 8;
  const int rows = (grid + 1) / 2;
  const float textH = 138;
  const float h = pad + textH + gap + float(rows) * (bh + gap) + bh + pad;

  Round(Rect(x - 3, y - 3, w + 6, h + 6), PanelEdge, 23);
  Round(Rect(x, y, w, h), PanelDark, 20);

  GuiStyle measure = NoWrap();
  measure.Alignment = TextAnchor::UpperLeft;
  Round(Rect(x + pad, y + pad, w - 2 * pad, textH), PanelInset, 12);
  Label(Rect(x + pad + 12, y + pad + 8, w - 2 * pad - 24, textH - 16), text, measure, MeasureInk, 22);

  GuiStyle st = NoWrap();
  st.Alignment = TextAnchor::MiddleCenter;
  const float bw = (w - 2 * pad - gap) / 2;
  int slot = 0;
  // Lays the next button out in the grid; true when it is tapped.
  const auto button = [&](std::string_view label, Color fill, Color ink, bool wide) {
    const int col = slot % 2, row = slot / 2;
    ++slot;
    const bool alone = wide || (slot == grid && grid % 2 == 1);
    const Rect r(x + pad + float(col) * (bw + gap), y + pad + textH + gap + float(row) * (bh + gap),
                 alone ? w - 2 * pad : bw, bh);
    Cell(r, fill, 3);
    Box(Rect(r.x + 10, r.y + 6, r.w - 20, 3), Color(1, 1, 1, 0.18f));  // a little shine on top
    Label(Rect(r.x + 6, r.y, r.w - 12, r.h), label, st, ink, 23);
    return Gui::Button(r);
  };

  // The cheats are commands like any other: a replay of a debugged run plays them too.
  if (button("다음 건물 (F2)", Color(0.3f, 0.47f, 0.68f, 1), Color::White(), false)) Raise({CommandKind::Jump});
  if (canAdd && button("대원 추가 (+)", Color(0.33f, 0.6f, 0.36f, 1), Color::White(), false))
    Raise({CommandKind::AddMember});
  if (button(_automation._infGems ? "다이아 무한 끄기" : "다이아 무한",
             _automation._infGems ? Color(0.22f, 0.62f, 0.86f, 1) : Color(0.34f, 0.43f, 0.58f, 1),
             Color::White(), false))
    Raise({CommandKind::CheatGems, _automation._infGems ? 0 : 1});
  if (button("씨앗 +50", Color(0.45f, 0.58f, 0.28f, 1), Color::White(), false))
    Raise({CommandKind::CheatSeeds});
  if (button("도구 바꿔보기", Color(0.5f, 0.38f, 0.66f, 1), Color::White(), false)) {
    const Tool t = ToolCycle[size_t(std::clamp(_ui._debugTool, 0, int(ToolCycle.size()) - 1))];
    _ui._debugTool = (_ui._debugTool + 1) % int(ToolCycle.size());
    Raise({CommandKind::CheatTool, int(t)});
  }
  if (button("별 색 바꿔보기", Color(0.62f, 0.4f, 0.6f, 1), Color::White(), false)) {
    _ui._debugMajor = (std::max(_ui._debugMajor, -1) + 1) % Tiers::MajorCount;
    Raise({CommandKind::CheatMajor, _ui._debugMajor});
  }
  if (button("오프라인 1시간", Color(0.3f, 0.36f, 0.6f, 1), Color::White(), false))
    Raise({CommandKind::CheatOffline});
  if (button("지방 출동 열기", Color(0.72f, 0.42f, 0.3f, 1), Color::White(), false)) {
    Raise({CommandKind::CheatPrestige});
    _ui._metaOpen = true;
  }
  if (button("이펙트 전시관", Color(0.78f, 0.55f, 0.2f, 1), Color::White(), false)) {
    _ui._debug = false;
    Raise({CommandKind::ShowcaseStart});
  }
  // Wiping the save takes a second tap within a few seconds: one stray tap on an
  // open panel must not throw away a player's whole run.
  slot = rows * 2;
  if (button(armed ? "정말 지울까요?" : "저장 지우기", armed ? WarnAmber : WipeRed,
             armed ? UiInk : Color::White(), true)) {
    if (armed) {
      _ui._wipeArmedUntil = -1;
      Raise({CommandKind::WipeSave});
    } else {
      _ui._wipeArmedUntil = float(Time::RealNow()) + WipeConfirmTime;
    }
  }
}

void Game::DrawErrors(float vw, float vh) const {
  if (ErrorCount() <= 0) return;
  // Bottom left, just above the dock (the dock's first button is drawn, and takes its
  // presses, before this one).
  const Rect btn(20, std::min(vh - 340, DockY - DockReach - 12) - 50, 120, 50);

  if (_ui._errorOpen) {
    // Everything from the top down to just above the button, on top of the game.
    const Rect panel(16, 16, vw - 32, btn.y - 16 - 14);
    Round(Rect(panel.x - 3, panel.y - 3, panel.w + 6, panel.h + 6), Color(0.55f, 0.22f, 0.2f, 1), 23);
    Round(panel, Color(0.09f, 0.07f, 0.07f, 1), 20);

    const std::vector<std::string>& errors = Errors();
    const size_t n = errors.size();
    const Rect body(panel.x + 22, panel.y + 18, panel.w - 44, panel.h - 36);
    GuiStyle st = _look._sTool;
    st.WordWrap = true;
    st.Alignment = TextAnchor::UpperLeft;
    st.Clip = TextClipping::Clip;
    st.TextColor = ErrorInk;

    // The largest size from nominal 18 down that holds every entry, in one column or,
    // on a wide enough canvas, two.
    const int maxCols = (body.w - ColumnGap) / 2 >= MinColumn ? 2 : 1;
    size_t first = 0, split = n;
    int cols = 1;
    // Entries [from, n) in the fewest columns that hold them at the current size.
    const auto place = [&](size_t from) {
      const float grow = DrawnGrowth(st.FontSize, _look._uiScale);
      for (cols = 1; cols <= maxCols; ++cols)
        if (FitsErrors(st, errors, from, cols, body, grow, split)) return true;
      return false;
    };
    bool fits = false;
    for (int size = UiFontSize(18, ErrorFontMin); size >= ErrorFontMin && !fits; --size) {
      st.FontSize = size;
      fits = place(0);
    }
    // Even the smallest size cannot hold them: the newest matter most, and the file
    // keeps every one, so the oldest leave the screen first.
    if (!fits)
      for (first = 1; first < n; ++first)
        if ((fits = place(first))) break;
    if (!fits) {
      // One entry larger than the whole panel: it shows as far as it goes.
      first = n > 0 ? n - 1 : 0;
      split = n;
      cols = 1;
    }

    // Kept buffers: they only grow, so an open list allocates nothing once warm.
    static std::array<std::string, 2> text;
    text[0].assign(ErrorHeader);
    text[0] += "\n\n";
    text[1].clear();
    for (size_t i = first; i < n; ++i) {
      std::string& t = text[i < split ? 0 : 1];
      if (i != first && i != split) t += "\n\n";
      t += Trimmed(errors[i]);
    }
    const float colW = (body.w - float(cols - 1) * ColumnGap) / float(cols);
    // Wrapped at the width the fit measured; the rest of the column is margin.
    st.Padding.Right =
        colW - st.Padding.Left - WrapWidth(st, body, cols, DrawnGrowth(st.FontSize, _look._uiScale));
    for (int c = 0; c < cols; ++c)
      Gui::Label(Rect(body.x + float(c) * (colW + ColumnGap), body.y, colW, body.h), text[size_t(c)], st);
    if (cols == 2)
      Box(Rect(body.x + colW + ColumnGap / 2 - 1, body.y + 4, 2, body.h - 8), Color(1, 0.85f, 0.8f, 0.12f));
  }

  char label[32];
  std::snprintf(label, sizeof label, "버그 %d", ErrorCount());
  Cell(btn, BugRed, 3);
  GuiStyle st = NoWrap();
  st.Alignment = TextAnchor::MiddleCenter;
  Label(Rect(btn.x + 4, btn.y, btn.w - 8, btn.h), label, st, Color::White(), 22);
  if (Gui::Button(btn)) _ui._errorOpen = !_ui._errorOpen;
}

}  // namespace sb
