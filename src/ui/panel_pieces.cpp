// Panel pieces of the boss screens and the side-mode displays: the card of a popup
// without a close button, the retreat button, the timer bar of a mission and the
// claim buttons of a result with its pending rewards.
#include "core/fmt.h"
#include "core/game.h"
#include "presentation/sfx.h"

namespace sb {

namespace {
constexpr Color Sand{1, 0.86f, 0.55f, 1};
constexpr Color AdRed{0.95f, 0.45f, 0.35f, 1};
}  // namespace

Rect Game::PanelCard(Rect panel, float dim) {
  Box(Rect(0, 0, _vw, CanvasH), Color(0, 0, 0, dim));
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

void Game::SideBar(float vw, float y, Color cell, Color fill, float share, std::string_view caption) {
  Cell(Rect(60, y, vw - 120, 44), cell, 3);
  Box(Rect(63, y + 3, (vw - 126) * Clamp01(share), 38), fill);
  Label(Rect(60, y, vw - 120, 44), caption, _sTool, Color::White(), 26);
}

std::string Game::RewardLine(int mult) const {
  std::string line;
  if (_pendGems > 0) line += "[gem] " + Fmt::Num(mult * _pendGems) + "  ";
  if (_pendAcorns > 0) line += "[acorn] " + Fmt::Num(mult * _pendAcorns);
  return line;
}

bool Game::RewardButtons(Rect p, float y) {
  const float w = (p.w - 60) / 2;
  struct Choice {
    Rect R;
    std::string_view Caption;
    Color Fill, Ink;
    int Mult;
  } choices[] = {{Rect(p.x + 20, y, w, 110), "받기", Sand, UiInk, 1},
                 {Rect(p.x + 40 + w, y, w, 110), "[ad] X3", AdRed, Color::White(), 3}};
  for (const Choice& c : choices) {
    Cell(c.R, c.Fill, 4);
    const std::string line = RewardLine(c.Mult);
    if (line.empty()) {
      Label(c.R, c.Caption, NoWrap(), c.Ink, 32);
    } else {
      Label(Rect(c.R.x, c.R.y + 6, c.R.w, 56), c.Caption, NoWrap(), c.Ink, 32);
      Label(Rect(c.R.x, c.R.y + 60, c.R.w, 42), line, NoWrap(), c.Ink, 24);
    }
    if (Gui::Button(c.R)) {
      ClaimPending(c.Mult);
      return true;
    }
  }
  return false;
}

}  // namespace sb
