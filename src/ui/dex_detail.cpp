// One tool's page of the collection: its eighteen tiers, lit per star colour found.
#include <algorithm>
#include <string>

#include "base/fmt.h"
#include "core/game.h"
#include "model/tiers.h"
#include "model/tools.h"
#include "presentation/art.h"
#include "ui/item_texts.h"
#include "ui/tool_icons.h"

namespace sb {

namespace {

// Draws one tool's page in immediate mode: a row for each star colour, three star steps across,
// with the picture and attack of each tier. Whether a cell is lit is asked per row, while the
// picture, stars and attack follow the cell's own tier. The one piece of UI state written here is
// _ui._dexTool; setting it to -1 hands the panel back to the list in DrawDex.
constexpr Color Unfound{0.42f, 0.36f, 0.32f, 1};
constexpr Color OffSpan{0.85f, 0.8f, 0.72f, 0.35f};

}  // namespace

void Game::DrawDexDetail(Rect P, Tool t) const {
  // Laid out from the panel's top, which a landscape screen moves down.
  const float y0 = P.y;
  Cell(Rect(P.x, y0 - 10, P.w, P.h + 10), Color(0.99f, 0.96f, 0.9f, 0.99f), 5);
  Label(Rect(P.x, y0, P.w, 50), Tools::Get(t).Name + " · " + Tools::Trait(t), _look._sTool, UiInk, 34);
  const Rect back(P.x + P.w - 80, y0 - 2, 66, 52);
  Cell(back, UiAccent, 4);
  Label(back, "X", _look._sTool, Color::White(), 30);
  if (Gui::Button(back)) {
    _ui._dexTool = -1;
    return;
  }

  const float H = P.h + 10;
  // The six rows start 64 below y0 and end at P.h - 46, just where the footer label begins, so the
  // 120 must move with either of them.
  const float c = (P.w - 200) / 3, rh = (H - 120) / 6;
  const float cellW = c - 8, cellH = rh - 8;
  const float s = std::min(cellH - 30, 0.7f * cellW);
  const int a = FirstMajor(t), b = LastMajor(t);
  GuiStyle left = _look._sTool;
  left.Alignment = TextAnchor::MiddleLeft;

  for (int j = 0; j < Tiers::MajorCount; ++j) {
    Label(Rect(P.x + 10, y0 + 60 + rh * float(j), 170, rh), Tiers::Majors[size_t(j)], left,
          Color::Lerp(UiInk, Tiers::Color(3 * j + 1), 0.7f), 26);
    const bool d = Discovered(t, j);  // found per star colour: all three stars show
    for (int i = 0; i < Tiers::MinorsPerMajor; ++i) {
      const Rect cell(P.x + 194 + c * float(i), y0 + 64 + rh * float(j), cellW, cellH);
      // Rows outside the tool's first and last colour get a pale box, with the text in the middle
      // column only.
      if (j < a || j > b) {
        Box(cell, OffSpan);
        if (i == 1) Label(cell, "없음", _look._sTool, UiInk.WithAlpha(0.4f), 20);
        continue;
      }
      // Tiers count from 1, three to a colour: row 2, column 1 gives 3 * 2 + 1 + 1 = 8.
      const int r = 3 * j + i + 1;
      const Color tc = Tiers::Color(r);
      Cell(cell, d ? Color::Lerp(UiPanel, tc, 0.3f).WithAlpha(1) : Unfound, 3);
      // Icons grow with the stars: 0.86, 0.93, then the full s.
      const float side = s * (0.86f + 0.07f * float(i));
      const Rect icon(cell.x + (cell.w - side) / 2, cell.y + 4, side, side);
      if (const SpritePtr sp = ToolSprite(Item{t, r, 0})) {
        const Color before = Gui::GetColor();
        // Black at 45% alpha leaves a silhouette; the old colour is put back below so later
        // drawing is not tinted.
        if (!d) Gui::SetColor(Color(0, 0, 0, 0.45f) * before);
        Gui::DrawSprite(icon, *sp, true);
        Gui::SetColor(before);
      } else {
        // Opaque: see-through pieces would show where they overlap.
        DrawToolPictogram(t, icon, tc, d ? Color::White() : Color(0.3f, 0.27f, 0.25f, 1));
      }
      // The column index is the number of stars, so a colour's first tier shows none.
      if (d && i >= 1) {
        const Color before = Gui::GetColor();
        Gui::SetColor(Color::Lerp(tc, Color::White(), 0.3f) * before);
        for (int k = 0; k < i; ++k) Gui::DrawSprite(Rect(icon.x + 4 + 26 * float(k), cell.y + 6, 26, 26), *Art::Star(), true);
        Gui::SetColor(before);
      }
      Label(Rect(cell.x, cell.y + cellH - 30, cellW, 28),
            ItemTexts::StarsAttack(t, r), _look._sTool,
            d ? Color::Lerp(UiInk, tc, 0.6f) : Color(1, 1, 1, 0.75f), 20);
    }
  }
  Label(Rect(P.x, P.y + P.h - 46, P.w, 40), "숫자 = 공격력", _look._sTool, UiInk.WithAlpha(0.7f), 22);
}

}  // namespace sb
