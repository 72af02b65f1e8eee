// Pieces the panels share: the member card of the bag panel, the tool icon and the
// gear stat badge.
#include <algorithm>
#include <string>

#include "base/fmt.h"
#include "core/game.h"
#include "model/tiers.h"
#include "model/tools.h"
#include "presentation/art.h"
#include "presentation/palette.h"
#include "ui/dock_icons.h"
#include "ui/item_texts.h"
#include "ui/tool_icons.h"

namespace sb {

void Game::DrawMemberCard(Rect r, const Member& mb, int i, bool target) const {
  Cell(r, target ? Color(1, 0.9f, 0.7f, 1) : UiPanel, 4);
  const Color helmet = Palette::Helmets[size_t(std::clamp(i, 0, 2))];
  Box(Rect(r.x + 4, r.y + 4, 14, r.h - 8), helmet);

  const Item& it = mb.Item;
  const int tier = it.Tier;
  const Color tc = Tiers::Color(tier);
  const std::string_view tierName =
      tier <= 0 ? std::string_view("시작") : Tiers::Majors[size_t(std::clamp(Tiers::Major(tier), 0, 5))];
  const std::string stars = Tiers::Stars(tier);
  const std::string& name = Tools::Get(it.Tool).Name;
  const std::string& attack = ItemTexts::AttackLine(it.Tool, tier);
  const float x = r.x, y = r.y, w = r.w, h = r.h;

  if (h >= 240) {
    // Stacked up from the bottom, the trait a clear margin above the card's border;
    // the picture takes what is left at the top.
    const float ty = y + h - 20 - 30, ay = ty - 32, by = ay - 36, ny = by - 42;
    DrawToolIcon(Rect(x + 22, y + 8, w - 30, ny - 2 - (y + 8)), it);
    Label(Rect(x + 22, ny, w - 30, 40), name, _look._sTool, UiInk, 26);
    // The stars ride beside the star name, clear of the picture.
    const float starW = tier > 0 ? 96 : 0;
    const Rect band(x + 28, by, w - 42 - (starW > 0 ? starW + 6 : 0), 32);
    Round(band, UiInk.WithAlpha(0.85f), 10);
    Label(band, tierName, _look._sTool, tc, 22);
    if (tier > 0) {
      const Rect pill(band.XMax() + 6, by, starW, 32);
      Round(pill, UiInk.WithAlpha(0.85f), 12);
      Label(pill, stars, _look._sTool, tc, 22);
    }
    Label(Rect(x + 22, ay, w - 30, 32), attack, _look._sTool, Color(0.8f, 0.3f, 0.2f, 1), 20);
    FitText(Rect(x + 22, ty, w - 30, 30), Tools::Trait(it.Tool), UiInk.WithAlpha(0.8f), 18);
    return;
  }

  const bool icon = DrawToolIcon(Rect(x + 22, y + 10, 100, h - 20), it);
  const float b = icon ? 112 : 0;
  Label(Rect(x + 18 + b, y + 8, w - 22 - b, 40), name, _look._sTool, UiInk, 28);
  Box(Rect(x + 26 + b, y + 50, w - 36 - b, 32), UiInk.WithAlpha(0.85f));
  Label(Rect(x + 18 + b, y + 48, w - 22 - b, 36), tierName, _look._sTool, tc, 22);
  if (tier > 0) {
    const Rect pill = icon ? Rect(x + 26, y + h - 44, 92, 34) : Rect(x + 26, y + 86, w - 36, 34);
    Round(pill, UiInk.WithAlpha(0.85f), 12);
    Label(pill, stars, _look._sTool, tc, 22);
  }
  const std::string& trait = Tools::Trait(it.Tool);
  Label(Rect(x + 18 + b, y + 86, w - 22 - b, 34), trait.empty() ? attack : attack + " · " + trait,
        _look._sTool, UiInk.WithAlpha(0.8f), 19);
}

bool Game::DrawToolIcon(Rect r, const Item& it) const {
  if (const SpritePtr sp = ToolSprite(it)) {
    Gui::DrawSprite(r, *sp, true);
    return true;
  }
  // Without the picture the tool is drawn from shapes, accented in its star colour.
  DrawToolPictogram(Tools::IsValid(it.Tool) ? it.Tool : Tool::Cup, r, Tiers::Color(it.Tier), Color::White());
  return true;
}

// For kind 1, stats 0 and 1 share the picture stat_1; any other kind keeps its own number, so its
// stat 0 loads stat_0.
SpritePtr Game::StatIcon(const Gear& g) {
  const int stat = g.Kind == 1 && (g.Stat == 0 || g.Stat == 1) ? 1 : g.Stat;
  return Art::Load("ui/stat_" + std::to_string(stat));
}

float Game::DrawStatBadge(const Gear& g, Rect box, std::string_view text, float align, Color ink) const {
  // A dark pill: the stat's mark, drawn from shapes when its picture is missing, then
  // the text, the pill as wide as the two; placed in box at align (0 left .. 1 right).
  GuiStyle& st = NoWrap();
  st.FontSize = FloorUnits;
  const float h = box.h, icon = h - 4;
  float tw = Gui::CalcSize(st, text).x;
  // Too long for the box, the value alone: the mark already says what it raises.
  if (const size_t cut = text.rfind(' '); icon + tw + 24 > box.w && cut != std::string_view::npos) {
    text = text.substr(cut + 1);
    tw = Gui::CalcSize(st, text).x;
  }
  const float w = std::min(box.w, icon + tw + 24);
  const Rect pill(box.x + (box.w - w) * align, box.y, w, h);
  Round(pill, UiInk.WithAlpha(0.85f), h / 2);
  const Rect mark(pill.x + 3, pill.y + 2, icon, icon);
  if (const SpritePtr sp = StatIcon(g)) {
    Gui::DrawSprite(mark, *sp, true);
  } else {
    static constexpr std::string_view Marks[] = {"stat_power", "stat_run", "stat_coin"};
    const int stat = std::clamp(g.Stat, 0, 2);
    // A ride's first two stats both make the duck run faster.
    const std::string_view key = g.Kind == 1 ? Marks[stat == 2 ? 2 : 1] : stat == 1 ? "stat_spray" : Marks[stat];
    DrawDockPictogram(key, mark, UiInk, Color::White());
  }
  Label(Rect(mark.XMax() + 4, pill.y, pill.XMax() - mark.XMax() - 10, h), text, st, ink, 20);  // at the floor size
  return w;
}

}  // namespace sb
