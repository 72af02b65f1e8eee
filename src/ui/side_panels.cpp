// The frames every side-mission screen shares: the start menu with its picture, rules,
// tries and two buttons, and the result panel with its claim buttons.
#include "core/game.h"
#include "presentation/art.h"
#include "ui/dock_icons.h"

namespace sb {

namespace {
constexpr Color Sand{1, 0.86f, 0.55f, 1};
constexpr Color Grey{0.7f, 0.66f, 0.62f, 1};
constexpr Color RewardInk{0.85f, 0.45f, 0.2f, 1};
}  // namespace

bool Game::SideStartOpen() const { return SideModeFree() && _cycle._state == State::Playing; }

bool Game::SideMenu(const SideMenuLook& m, bool active, bool& start) const {
  start = false;
  const Rect p = m.Panel;
  if (PanelFrame(p, 0.5f, m.Title, m.TitleInk, m.TitleSize)) return false;

  const Rect pic(p.x + p.w / 2 - 70, p.y + 100, 140, 140);
  if (Art::Load(m.Icon)) {
    Icon(pic, m.Icon, m.IconFill);
  } else {
    // Without the picture: the dock's pictogram on a disc of the menu's colour.
    const Color before = Gui::GetColor();
    Gui::SetColor(UiInk * before);
    Gui::DrawSprite(pic, *Art::Circle(), false);
    Gui::SetColor(m.IconFill * before);
    Gui::DrawSprite(Rect(pic.x + 5, pic.y + 5, pic.w - 10, pic.h - 10), *Art::Circle(), false);
    Gui::SetColor(before);
    DrawDockPictogram(m.Drawn, Rect(pic.x + 26, pic.y + 26, pic.w - 52, pic.h - 52), m.IconFill,
                      Color::White());
  }
  // Without a line of tries the rules sit a little lower, in the middle of the space.
  Label(Rect(p.x + 20, p.y + (m.Tries.empty() ? 290 : 260), p.w - 40, 110), m.Body, _look._sTool, UiInk, 30);
  if (!m.Tries.empty())
    Label(Rect(p.x + 20, p.y + 385, p.w - 40, 50), m.Tries, _look._sTool, Color(0.8f, 0.35f, 0.25f, 1), 30);

  // The start stays grey whenever its command would only be refused.
  const float w = (p.w - 60) / 2, y = p.YMax() - 140;
  if (PanelButton(Rect(p.x + 20, y, w, 110), active ? m.Start : "내일 또 와요", active ? m.StartFill : Grey,
                  Color::White(), 32) &&
      active) {
    start = true;
    return false;
  }
  return !PanelButton(Rect(p.x + 40 + w, y, w, 110), "다음에", Sand, UiInk, 32);
}

bool Game::SideResult(Rect panel, std::string_view title, Color titleInk, std::string_view line,
                      float lineSize, std::string_view reward, std::string_view hint, float buttonsAt,
                      RewardPanel which) const {
  const Rect p = PanelCard(panel, 0.45f);
  const float top = p.y;
  Label(Rect(p.x, top + 26, p.w, 64), title, _look._sTool, titleInk, 42);
  float y = top + 100;
  if (!line.empty()) {
    Label(Rect(p.x, y, p.w, 56), line, _look._sTool, UiInk, lineSize);
    y += 66;
  }
  Label(Rect(p.x, y, p.w, 50), reward, _look._sTool, RewardInk, 32);
  Label(Rect(p.x + 20, y + 60, p.w - 40, 44), hint, _look._sTool, UiInk.WithAlpha(0.7f), 24);
  return RewardButtons(p, top + buttonsAt, which);
}

}  // namespace sb
