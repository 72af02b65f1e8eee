// One tool as a card: the bag's slots and the tool that follows the pointer in a drag.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/fmt.h"
#include "core/game.h"
#include "model/tiers.h"
#include "model/tools.h"
#include "ui/item_texts.h"

namespace sb {

void Game::DrawItemCell(Rect r, const Item& it, bool picked, bool mergeable) const {
  const Color tc = Tiers::Color(it.Tier);
  // Opaque, so the rounded card's pieces show no seams where they meet.
  Color fill = Color::Lerp(UiPanel, tc, 0.45f).WithAlpha(1);
  if (it.NewT > 0) {
    // A new tool blinks towards white: 0 → 1 → 0 every half second, three times.
    const float q = 1 - std::fabs(std::fmod(4 * it.NewT, 2.f) - 1);
    const float g = Clamp01(0.6f * q);
    fill = Color(fill.r + (1 - fill.r) * g, fill.g + (1 - fill.g) * g, fill.b + (1 - fill.b) * g,
                 fill.a + (1 - fill.a) * g);
  }
  if (picked) fill = UiAccent;
  Cell(r, fill, picked ? 6 : 4);
  const float x = r.x, y = r.y, w = r.w, h = r.h;

  const float yb = y + h - 40;
  const std::string& name = Tools::Get(it.Tool).Name;
  // A picture fills the card above the strip; the figure drawn from shapes when there
  // is none keeps below the attack number.
  const bool art = ToolSprite(it) != nullptr;
  const Rect pic = art ? Rect(x + 8, y + 6, w - 16, h - 48) : Rect(x + 8, y + 30, w - 16, h - 72);
  if (!DrawToolIcon(pic, it)) Label(Rect(x, y + 18, w, 40), name, _look._sTool, UiInk, 26);
  Box(Rect(x + 8, yb, w - 16, 32), UiInk.WithAlpha(0.85f));
  Label(Rect(x, yb - 2, w, 36), ItemTexts::Caption(it.Tool, it.Tier), _look._sTool, tc, 21);
  // The merge mark: a bar under the caption strip, its whole height in view.
  if (mergeable) Box(Rect(x + 6, yb + 32, w - 12, 7), Color(1, 0.85f, 0.3f, 1));

  GuiStyle corner = _look._sTool;
  corner.Alignment = TextAnchor::UpperRight;
  Label(Rect(x, y + 4, w - 8, 26), ItemTexts::Attack(it.Tool, it.Tier), corner, Color(0.85f, 0.3f, 0.2f, 1), 19);
}

}  // namespace sb
