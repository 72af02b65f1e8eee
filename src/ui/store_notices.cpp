// What the player sees of a store that another program holds: the loading screen while
// the start waits for it, and a banner when the run cannot be saved.
#include <algorithm>

#include "core/game.h"
#include "platform/screen.h"
#include "ui/text_probe.h"

namespace sb {

void Game::DrawStoreWait() const {
  BuildStyles();
  const CanvasMap map = MapCanvas(Screen::Width(), Screen::Height(), Screen::SafeArea());
  _look._map = map;
  _look._vw = map.Vw;
  UseCanvas(map.Middle());
  DrawLoading(map.Vw, CanvasH);
  UseCanvas(map.Upper());
}

void Game::DrawUnsavedBanner(float vw) const {
  if (_save._unsavedNotice.empty() || _ui._unsavedSeen) return;
  // Below the update banner when both show; the counters on the right stay readable.
  const float y = _update._newVersion.empty() || _ui._updateHidden ? 120 : 216;
  const float w = std::clamp(vw - 340, std::min(vw - 40, 560.f), 760.f);
  const float bw = 118;
  const Rect bar(20, y, w, 118);
  const Rect ok(bar.XMax() - 10 - bw, bar.y + (bar.h - 62) / 2, bw, 62);
  Cell(bar, Color(0.82f, 0.4f, 0.2f, 0.96f), 3);
  GuiStyle text = _look._sTool;  // wraps
  text.Alignment = TextAnchor::MiddleLeft;
  Label(Rect(bar.x + 20, bar.y + 6, ok.x - bar.x - 30, bar.h - 12), _save._unsavedNotice, text,
        Color::White(), 26);
  GuiStyle& st = NoWrap();
  Cell(ok, Color(1, 0.86f, 0.55f, 1), 3);
  Label(ok, "확인", st, UiInk, 26);
  if (Gui::Button(ok)) _ui._unsavedSeen = true;
}

}  // namespace sb
