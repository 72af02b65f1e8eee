// Panel pieces of the boss screens and the side-mode displays: the card of a popup
// without a close button, the retreat button and the timer bar of a mission.
#include <algorithm>

#include "core/game.h"
#include "presentation/sfx.h"

namespace sb {

Rect Game::PanelCard(Rect panel, float dim) const {
  UseCanvas(_look._map.Around(panel.y, panel.YMax()));
  Box(ScreenRect(), Color(0, 0, 0, dim));
  Cell(panel, UiPanel, 6);
  return panel;
}

bool Game::QuitButton(float vw, float y) const {
  const Rect r(vw - 250, y, 190, 62);
  // The button is always there, so the controls keep their order; it only answers
  // while a mission is being played, not during a transition or the loading screen,
  // and not under an open panel (the bag's included): then it looks refused.
  // The retreat's sound comes with the command, once it is carried out.
  const bool live = _cycle._state == State::Playing && _display._loadT <= 0 && !PopupOpen();
  Cell(r, live ? Color(0.35f, 0.27f, 0.22f, 0.92f) : RefusedFill, 3);
  Label(r, "철수", NoWrap(), live ? Color::White() : RefusedInk, 26);
  return Gui::Button(r) && live;
}

void Game::SideBar(float vw, float y, Color cell, Color fill, float share, std::string_view caption) const {
  // The bar ends where the sleep, sound and camera buttons begin, so it never lies
  // over them.
  const float w = std::max(200.f, vw - 390);
  Cell(Rect(60, y, w, 44), cell, 3);
  Box(Rect(63, y + 3, (w - 6) * Clamp01(share), 38), fill);
  Label(Rect(60, y, w, 44), caption, _look._sTool, Color::White(), 26);
}

}  // namespace sb
