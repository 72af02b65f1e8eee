// The claim of a result panel: the pending rewards as one line, and the two buttons
// that pay them once or three times over.
#include "core/fmt.h"
#include "core/game.h"

namespace sb {

namespace {
constexpr Color Sand{1, 0.86f, 0.55f, 1};
constexpr Color AdRed{0.95f, 0.45f, 0.35f, 1};
}  // namespace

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
