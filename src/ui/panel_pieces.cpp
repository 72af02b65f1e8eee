// Panel pieces of the boss screens and the side-mode displays: the card of a popup
// without a close button, and the retreat button.
#include "core/game.h"
#include "presentation/sfx.h"

namespace sb {

Rect Game::PanelCard(Rect panel, float dim) {
  UseCanvas(_map.Around(panel.y, panel.YMax()));
  Box(ScreenRect(), Color(0, 0, 0, dim));
  Cell(panel, UiPanel, 6);
  return panel;
}

bool Game::QuitButton(float vw, float y) {
  const Rect r(vw - 250, y, 190, 62);
  Cell(r, Color(0.35f, 0.27f, 0.22f, 0.92f), 3);
  Label(r, "철수", NoWrap(), Color::White(), 26);
  // The button is always there, so the controls keep their order; it only answers
  // while a mission is being played, not during a transition or the loading screen.
  if (!Gui::Button(r) || _state != State::Playing || _loadT > 0) return false;
  if (_sfx) _sfx->Play(Sfx::Buy, 0.5f, 0, 0.9f);
  return true;
}

}  // namespace sb
