// The pieces every popup is made of: the dim cover, the panel card, the "X" close
// button, labelled buttons, and the retreat button of the side-mode displays.
#include "core/game.h"
#include "presentation/sfx.h"

namespace sb {

Rect Game::PanelFrame(Rect panel, float vw, float vh, float dim) {
  Box(Rect(0, 0, vw, vh), Color(0, 0, 0, dim));
  Cell(panel, UiPanel, 6);
  return panel;
}

bool Game::CloseButton(Rect panel) {
  const Rect r(panel.XMax() - 86, panel.y + 16, 70, 56);
  Cell(r, UiAccent, 4);
  Label(r, "X", NoWrap(), Color::White(), 30);
  return Gui::Button(r);
}

bool Game::PanelButton(Rect r, std::string_view text, Color fill, Color ink, float size) {
  Cell(r, fill, 4);
  Label(r, text, _sTool, ink, size);
  return Gui::Button(r);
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
