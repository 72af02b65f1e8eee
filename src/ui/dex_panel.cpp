// The weapon collection ("무기 도감") inside the bag panel: a scrolling table of every
// tool against the six star colours, lit where that pair was ever held.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/fmt.h"
#include "core/game.h"
#include "model/tiers.h"
#include "model/tools.h"
#include "ui/item_texts.h"
#include "ui/tool_icons.h"

namespace sb {

namespace {

// Draws the scrolling collection table and handles its input, handing over to DrawDexDetail while
// _dexTool is 0 or more. Each draw first records held items, then applies scrolling, then lays out
// the rows from the updated _dexScroll. A tap on a tool's name or on a cell within its span stores
// that tool in _dexTool, so its page opens on the next draw. The same loop counts the found and
// possible pairs for the footer.
constexpr float RowH = 160;
constexpr Color Unfound{0.42f, 0.36f, 0.32f, 1};
constexpr Color OffSpan{0.85f, 0.8f, 0.72f, 0.4f};
// A press that moves less than this before its release still counts as a tap.
constexpr float TapSlop = 12;

}  // namespace

// Zero when all rows fit, which also keeps the clamp's upper bound from falling below its lower
// one.
float Game::DexMaxScroll(float listH) {
  return std::max(0.f, RowH * float(Tools::DexOrder().size()) - listH);
}

bool Game::DexScrollInput(Rect area) const {
  Event& ev = Event::Current();
  const Vec2 p = ev.MousePosition();
  bool tap = false;
  switch (ev.Type) {
    case EventType::MouseDown:
      if (area.Contains(p)) {
        _ui._dexDrag = true;
        _ui._dexDragMoved = 0;
        _ui._dexDragY = p.y;
      }
      break;
    case EventType::MouseDrag:
      if (_ui._dexDrag) {
        _ui._dexScroll -= p.y - _ui._dexDragY;
        _ui._dexDragMoved += std::fabs(p.y - _ui._dexDragY);
        _ui._dexDragY = p.y;
        ev.Use();
      }
      break;
    case EventType::MouseUp:
      // Only a press that began in the list can be a tap on it.
      tap = _ui._dexDrag && _ui._dexDragMoved < TapSlop && area.Contains(p);
      _ui._dexDrag = false;
      break;
    case EventType::ScrollWheel:
      if (area.Contains(p) && !PopupOpenExceptBag()) {
        _ui._dexScroll += 30 * ev.ScreenDelta.y;
        ev.Use();
      }
      break;
    default: break;
  }
  _ui._dexScroll = std::clamp(_ui._dexScroll, 0.f, DexMaxScroll(area.h));
  return tap;
}

void Game::DrawDex(Rect P) const {
  // The detail covers the list, its title and its close button.
  if (_ui._dexTool >= 0) {
    DrawDexDetail(P, Tool(_ui._dexTool));
    return;
  }
  Label(Rect(P.x, P.y + 14, P.w, 50), "무기 도감", _look._sTool, UiInk, 40);
  const Rect close(P.x + P.w - 86, P.y + 12, 70, 56);
  Cell(close, UiAccent, 4);
  Label(close, "X", _look._sTool, Color::White(), 34);
  if (Gui::Button(close)) {
    _ui._dexOpen = false;
    _ui._dexTool = -1;
    return;
  }

  const float top = P.y + 116, H = P.h - 180, f = (P.w - 224) / 6;
  for (int j = 0; j < Tiers::MajorCount; ++j)
    Label(Rect(P.x + 212 + f * float(j), P.y + 74, f, 36), Tiers::Majors[size_t(j)], _look._sTool,
          Color::Lerp(UiInk, Tiers::Color(3 * j + 1), 0.6f), 22);

  const Rect area(P.x, top, P.w, H);
  const bool tap = DexScrollInput(area);
  const Vec2 tapAt = Event::Current().MousePosition() - Vec2(P.x, top);

  GuiStyle left = _look._sTool;
  left.Alignment = TextAnchor::MiddleLeft;
  const auto& order = Tools::DexOrder();
  int total = 0, found = 0;
  Gui::BeginClip(area);
  for (int n = 0; n < int(order.size()); ++n) {
    const Tool t = order[size_t(n)];
    const float v = RowH * float(n) - _ui._dexScroll;
    const int a = FirstMajor(t), b = LastMajor(t);
    const bool shown = !(v > H || v + RowH < 0);
    if (shown) {
      Label(Rect(12, v + 20, 200, 44), Tools::Get(t).Name, left, UiInk, 30);
      Label(Rect(12, v + 66, 200, 36), Tools::Trait(t), left, UiInk.WithAlpha(0.65f), 22);
      Label(Rect(12, v + 102, 200, 34), ItemTexts::Span(t), left, UiInk.WithAlpha(0.5f), 20);
      if (tap && Rect(12, v, 200, RowH).Contains(tapAt)) _ui._dexTool = int(t);
    }
    for (int j = 0; j < Tiers::MajorCount; ++j) {
      const Rect c(215 + f * float(j), v + 4, f - 6, 152);
      if (j < a || j > b) {
        if (shown) Box(c, OffSpan);
        continue;
      }
      const bool d = Discovered(t, j);
      ++total;
      found += d ? 1 : 0;
      if (!shown) continue;
      const int tier = 3 * j + 1;
      const Color tc = Tiers::Color(tier);
      Cell(c, d ? Color::Lerp(UiPanel, tc, 0.35f).WithAlpha(1) : Unfound, 3);
      if (const SpritePtr sp = ToolSprite(Item{t, tier, 0})) {
        const Color before = Gui::GetColor();
        if (!d) Gui::SetColor(Color(0.25f, 0.22f, 0.2f, 0.85f) * before);
        Gui::DrawSprite(Rect(c.x + 6, v + 10, f - 18, 108), *sp, true);
        Gui::SetColor(before);
      } else {
        // Drawn from shapes; unfound tools show as dark silhouettes all the same.
        DrawToolPictogram(t, Rect(c.x + 6, v + 10, f - 18, 108), tc,
                          d ? Color::White() : Color(0.25f, 0.22f, 0.2f, 1));
      }
      Label(Rect(c.x, v + 120, f - 6, 32), ItemTexts::Attack(t, tier), _look._sTool,
            d ? Color(0.8f, 0.3f, 0.2f, 1) : Color(1, 1, 1, 0.7f), 20);
      if (tap && c.Contains(tapAt)) _ui._dexTool = int(t);
    }
  }
  Gui::EndClip();
  if (tap && _ui._dexTool >= 0) Event::Current().Use();

  const float maxOff = DexMaxScroll(H);
  if (maxOff > 0) {
    const float content = RowH * float(order.size());
    const float L = std::max(60.f, H * H / content);
    // A track and its thumb at the list's right edge: a row cut by the list's foot is
    // not the last.
    Round(Rect(P.x + P.w - 18, top, 12, H), UiInk.WithAlpha(0.12f), 6);
    Round(Rect(P.x + P.w - 18, top + (H - L) * _ui._dexScroll / maxOff, 12, L), UiInk.WithAlpha(0.6f), 6);
  }
  if (_look._dexFooter.Stale(found * 1000 + total))
    _look._dexFooter.Text = "모은 무기 " + std::to_string(found) + "/" + std::to_string(total) + " · 누르면 자세히";
  Label(Rect(P.x, P.y + P.h - 58, P.w, 46), _look._dexFooter.Text, _look._sTool, UiInk, 26);
}

}  // namespace sb
