// The siren panel (three timed buffs) and the panel of the move to a new district
// with its permanent upgrades.
#include <string>

#include "base/fmt.h"
#include "core/game.h"
#include "presentation/art.h"
#include "ui/dock_icons.h"

namespace sb {

namespace {

// Draws two panels and reads their presses in the same pass, as each button is painted and polled
// by one call. PanelFrame lays down the card, title and X; when it returns true, the panel clears
// its own flag in _ui and leaves before drawing the rest. The rows below show numbers read
// straight from _economy. Nothing here changes those numbers: a press becomes a Raise command
// carrying a row index or a multiplier. PanelButton and PanelFrame serve as building blocks for
// the side-mission menu too.
constexpr std::array<Color, 3> SirenRow = {Color(1, 0.55f, 0.4f, 1), Color(0.45f, 0.75f, 1, 1),
                                           Color(1, 0.82f, 0.35f, 1)};
// Index i means the same buff in SirenRow, SirenIcon, SirenShape, BuffNames and _buffT, so a
// reordering has to touch them all.
constexpr std::array<std::string_view, 3> SirenIcon = {"tool_cannon_2", "tool_watergun_2", "coin"};
// Without the pictures: the row's disc with a dock pictogram, or the coin token.
constexpr std::array<std::string_view, 3> SirenShape = {"bigfire", "fairy", ""};
constexpr Color AdPink{0.95f, 0.45f, 0.62f, 1};

}  // namespace

// Painting comes first and the result of Gui::Button last, so a caller that skips this call on
// some pass loses the picture as well as the press.
bool Game::PanelButton(Rect r, std::string_view text, Color fill, Color ink, float size) const {
  Cell(r, fill, 4);
  Label(r, text, NoWrap(), ink, size);
  return Gui::Button(r);
}

// True means the X was pressed. The title is inset by 90 on both sides, which keeps it centred and
// clear of the X, whose left edge is 86 from the card's right.
bool Game::PanelFrame(Rect p, float dim, std::string_view title, Color titleInk, float titleSize) const {
  PanelCard(p, dim);
  Label(Rect(p.x + 90, p.y + 18, p.w - 180, 70), title, NoWrap(), titleInk, titleSize);
  return PanelButton(Rect(p.XMax() - 86, p.y + 16, 70, 56), "X", UiAccent, Color::White(), 30);
}

void Game::SirenPicture(Rect r, int i) const {
  const size_t k = size_t(i);
  if (Art::Load(SirenIcon[k])) {
    Icon(r, SirenIcon[k], SirenRow[k]);
  } else if (SirenShape[k].empty()) {
    // Only the third row has an empty shape, so it falls back to the coin token instead of a disc.
    Label(r, "[coin]", NoWrap(), Color::White(), 90);
  } else {
    const Color before = Gui::GetColor();
    // Multiplying by the colour already set keeps a tint or fade of the caller. The ink disc fills
    // r and the coloured one is inset by 5, which leaves a rim of 5.
    Gui::SetColor(UiInk * before);
    Gui::DrawSprite(r, *Art::Circle(), false);
    Gui::SetColor(SirenRow[k] * before);
    Gui::DrawSprite(Rect(r.x + 5, r.y + 5, r.w - 10, r.h - 10), *Art::Circle(), false);
    Gui::SetColor(before);
    DrawDockPictogram(SirenShape[k], Rect(r.x + 26, r.y + 26, r.w - 52, r.h - 52), SirenRow[k], Color::White());
  }
}

void Game::DrawSirenPanel(float vw, float vh) const {
  // The height is fixed by the layout: the last row ends at 150 + 380 + 170 = 700, the foot spans
  // 740 to 900, and 40 remain below it.
  const Rect p(40, 0.22f * vh, vw - 80, 940);
  if (PanelFrame(p, 0.5f, "출동 사이렌", Color(0.85f, 0.3f, 0.25f, 1), 46)) {
    _ui._sirenOpen = false;
    return;
  }
  const float top = p.y;
  Label(Rect(p.x + 20, top + 92, p.w - 40, 44), "광고 한 번에 5분! 사이렌 울리고 쌩쌩 달려요", NoWrap(),
        UiInk.WithAlpha(0.75f), 26);

  for (int i = 0; i < 3; ++i) {
    const size_t k = size_t(i);
    const float left = _economy._buffT[k];
    const bool on = left > 0;
    const Rect row(70, top + 150 + 190 * float(i), vw - 140, 170);
    Cell(row, on ? Color::Lerp(UiPanel, SirenRow[k], 0.3f).WithAlpha(1) : Color(0.93f, 0.89f, 0.82f, 1), 4);
    SirenPicture(Rect(90, row.y + 25, 120, 120), i);
    // Text starts at x 220 and stops 10 short of the button. With vw 1080 the row ends at 1010, so
    // the text is 520 wide, ends at 740, and the button starts at 750.
    const float textW = row.XMax() - 270 - 220;
    // A buff that is off advertises x2; one that is running shows its actual factor from BuffX.
    Label(Rect(220, row.y + 18, textW, 64), std::string(BuffNames[k]) + " x" + std::to_string(on ? BuffX(i) : 2),
          _look._sCost, UiInk, 38);
    Label(Rect(220, row.y + 92, textW, 50), on ? "남은 시간 " + Clock(left) : std::string("꺼져 있어요"), _look._sCost,
          UiInk.WithAlpha(0.7f), 26);
    // The button stays live while the buff runs, when its caption offers more time instead of
    // switching on.
    if (PanelButton(Rect(row.XMax() - 260, row.y + 30, 240, 110), on ? "[ad] +5분" : "[ad] 켜기", AdPink,
                    Color::White(), 34))
      Raise({CommandKind::Buff, i});
  }

  const bool all = AllBuffs();
  const Rect foot(70, top + 740, vw - 140, 160);
  Cell(foot, all ? UiAccent : Color(1, 0.92f, 0.7f, 1), 4);
  const Color ink = all ? Color::White() : Color(0.8f, 0.3f, 0.2f, 1);
  Label(Rect(foot.x + 10, foot.y + 14, foot.w - 20, 76), all ? "삐뽀삐뽀! 셋 다 켜짐 · 전부 x3!" : "셋 다 켜면 전부 x3!",
        NoWrap(), ink, 40);
  Label(Rect(foot.x + 10, foot.y + 92, foot.w - 20, 52), "화력 x3 · 분사 속도 x3 · 알동전 x3", NoWrap(),
        all ? Color::White() : UiInk, 28);
}

void Game::DrawMetaPanel(float vw, float vh) const {
  const Rect p(40, 0.18f * vh, vw - 80, 1060);
  if (PanelFrame(p, 0.45f, "다음 지방 출동", UiInk, 42)) {
    _ui._metaOpen = false;
    return;
  }
  const float top = p.y;
  Label(Rect(p.x + 30, top + 96, p.w - 60, 96),
        "새 동네 첫 건물부터 다시 뒤뚱뒤뚱.\n다이아·장비·대원은 그대로, 층·코인·카드만 처음으로!", _look._sTool,
        UiInk.WithAlpha(0.8f), 24);
  Label(Rect(p.x + 30, top + 200, p.w - 60, 60), "보유 [seed] " + Fmt::Num(_economy._seeds), NoWrap(),
        Color(0.3f, 0.6f, 0.25f, 1), 32);

  for (int i = 0; i < 3; ++i) {
    const size_t k = size_t(i);
    // The price follows from the level already held, so it is worked out afresh on each pass.
    const double cost = PermCost(_economy._perm[k]);
    const bool affordable = cost <= _economy._seeds;
    const Rect row(p.x + 30, top + 280 + 150 * float(i), p.w - 60, 130);
    Cell(row, affordable ? Color(0.85f, 0.95f, 0.75f, 1) : Color(0.88f, 0.84f, 0.76f, 1), 4);
    const float textW = row.w - 200 - 50;
    Label(Rect(row.x + 24, row.y + 12, textW, 56),
          std::string(PermNames[k]) + "  Lv." + std::to_string(_economy._perm[k]), _look._sCost, UiInk, 30);
    Label(Rect(row.x + 24, row.y + 70, textW, 46), PermDesc(i), _look._sCost, UiInk.WithAlpha(0.8f), 24);
    const Rect buy(row.XMax() - 220, row.y + 22, 200, 86);
    // Affordability picks only the colours here; a press raises PermBuy either way.
    if (PanelButton(buy, "[seed] " + Fmt::Num(cost),
                    affordable ? Color(0.45f, 0.75f, 0.4f, 1) : Color(0.75f, 0.72f, 0.66f, 1), Color::White(), 30))
      Raise({CommandKind::PermBuy, i});
  }

  const double gain = SeedsIfPrestige();
  const Rect bottom(p.x + 30, top + 890, p.w - 60, 140);
  // With nothing to gain, the hint replaces both buttons and the return keeps a Prestige command
  // from being raised.
  if (gain <= 0) {
    Cell(bottom, Color(0.8f, 0.76f, 0.7f, 1), 4);
    Label(bottom, "3번째 건물까지 가면 출동할 수 있어요", NoWrap(), UiInk, 32);
    return;
  }
  const float half = (bottom.w - 20) / 2;
  // Both buttons are called before either result is used. Inside the if chain, a press on the
  // first would skip drawing the second.
  const bool once = PanelButton(Rect(bottom.x, bottom.y, half, bottom.h), "출동하기\n[seed] +" + Fmt::Num(gain),
                                UiAccent, Color::White(), 30);
  const bool thrice = PanelButton(Rect(bottom.x + half + 20, bottom.y, half, bottom.h),
                                  "[ad] X3 출동\n[seed] +" + Fmt::Num(3 * gain), AdPink, Color::White(), 28);
  if (once)
    Raise({CommandKind::Prestige, 1});
  else if (thrice)
    Raise({CommandKind::Prestige, 3});
}

}  // namespace sb
