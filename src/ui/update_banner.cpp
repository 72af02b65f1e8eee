// The banner that offers a newer version the update check found (persistence/
// update_check.cpp): "받기" opens its download page, "나중" hides it for this run.
#include <algorithm>
#include <string>

#include "core/game.h"

namespace sb {

namespace {

constexpr Color BannerBlue{0.3f, 0.62f, 0.95f, 1};

}  // namespace

void Game::DrawUpdateBanner(float vw) const {
  if (_update._newVersion.empty() || _ui._updateHidden) return;
  // Beside the counters on the right, which stay readable while the banner shows; on
  // a wide screen no longer than the message and its buttons need.
  const Rect bar(20, 120, std::clamp(vw - 340, std::min(vw - 40, 560.f), 760.f), 84);
  const float bw = 118, gap = 12;
  const Rect later(bar.XMax() - 10 - bw, bar.y + 11, bw, bar.h - 22);
  const Rect get(later.x - gap - bw, later.y, bw, later.h);

  Cell(bar, BannerBlue, 3);
  GuiStyle st = NoWrap();
  st.Alignment = TextAnchor::MiddleLeft;
  Shadowed(Rect(bar.x + 22, bar.y, get.x - bar.x - 30, bar.h), "새 버전 " + _update._newVersion + " 있어요!", st,
           Color::White(), 2);
  st.Alignment = TextAnchor::MiddleCenter;
  Cell(get, Color(1, 0.82f, 0.3f, 1), 3);
  Label(get, "받기", st, UiInk, 26);
  Cell(later, Color(0.2f, 0.42f, 0.72f, 1), 3);
  Label(later, "나중", st, Color::White(), 26);

  if (Gui::Button(get)) Raise({CommandKind::UpdatePage});
  if (Gui::Button(later)) _ui._updateHidden = true;
}

}  // namespace sb
