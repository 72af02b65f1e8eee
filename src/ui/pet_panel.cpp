// The pet panel ("동물 친구"): the eight friends with their levels and bonuses, a
// button to bring each met friend along, and the two call buttons.
#include <cstdio>

#include "base/fmt.h"
#include "collections/pet_actor.h"
#include "core/game.h"
#include "platform/gui.h"
#include "presentation/art.h"

namespace sb {

namespace {

// A pet's portrait from the same pieces as its shape in the world, for when its
// picture is missing. An unmet pet is its own outline filled dark.
void ShapePet(Rect r, int id, bool met) {
  const Color before = Gui::GetColor(), shadow(0.2f, 0.17f, 0.15f, 0.85f);
  const PetActor::ShapeParts parts = PetActor::Shapes(id);
  // The pet spans about one unit, standing a little right of and above its origin.
  constexpr float Span = 1.f, Cx = 0.06f, Cy = 0.04f;
  for (int order = 0; order <= 7; ++order)
    for (int i = 0; i < parts.Count; ++i) {
      const PetActor::ShapePart& p = parts.Part[size_t(i)];
      if (p.Order != order) continue;
      const SpritePtr& sp = p.Shape == PetActor::PartShape::Circle   ? Art::Circle()
                            : p.Shape == PetActor::PartShape::Square ? Art::Square()
                                                                     : Art::Triangle();
      const float w = p.Size.x / Span * r.w, h = p.Size.y / Span * r.h;
      const float cx = r.x + (0.5f + (p.At.x - Cx) / Span) * r.w, cy = r.y + (0.5f - (p.At.y - Cy) / Span) * r.h;
      Gui::SetColor((met ? p.Tint : shadow) * before);
      Gui::DrawSprite(Rect(cx - w / 2, cy - h / 2, w, h), *sp, false);
    }
  Gui::SetColor(before);
}

}  // namespace

void Game::DrawPetPanel(float vw, float vh) const {
  const float T = 0.12f * vh, W = vw - 60;
  PanelCard(Rect(30, T, W, 1150), 0.5f);
  Label(Rect(30, T + 18, W, 60), "동물 친구", NoWrap(), Color(0.35f, 0.6f, 0.3f, 1), 46);
  const Rect close(W - 56, T + 16, 70, 56);
  Cell(close, UiAccent, 4);
  Label(close, "X", NoWrap(), Color::White(), 30);
  if (Gui::Button(close)) _ui._petOpen = false;

  char line[200];
  std::snprintf(line, sizeof line, "두 친구를 데리고 다니면 효과!  지금: 화력 +%s%% · 분사 +%s%% · 코인 +%s%%",
                Fmt::Fixed(PetSum(&PetDef::Atk), 0).c_str(), Fmt::Fixed(PetSum(&PetDef::Spd), 0).c_str(),
                Fmt::Fixed(PetSum(&PetDef::Coin), 0).c_str());
  Label(Rect(30, T + 78, W, 36), line, NoWrap(), UiInk.WithAlpha(0.8f), 22);

  const float cw = (W - 50) / 2;
  for (int i = 0; i < int(Pets.size()); ++i) {
    const PetDef& p = Pets[size_t(i)];
    const int lv = _pets._petLv[size_t(i)];
    SB_ASSERT(p.Rarity >= 0 && p.Rarity < int(RarityCol.size()) && RarityCol.size() == RarityName.size());
    const bool met = lv >= 1, along = _pets._petOn[0] == i || _pets._petOn[1] == i;
    const float x = 45 + (cw + 20) * float(i % 2), y = T + 124 + 202 * float(i / 2);
    const Color fill = along ? Color(0.85f, 0.95f, 0.75f, 1) : (!met ? Color(0.86f, 0.82f, 0.76f, 1) : Color(0.95f, 0.92f, 0.86f, 1));
    Cell(Rect(x, y, cw, 190), fill, 4);
    const Rect pic(x + 8, y + 22, 118, 118);
    const Color tint = met ? Color::White() : Color(0.15f, 0.12f, 0.1f, 0.55f);
    if (const SpritePtr sp = Art::Load("pet/pet_" + std::to_string(i) + "_f_0")) DrawFitted(pic, sp, tint);
    else ShapePet(pic, i, met);
    GuiStyle& badgeStyle = NoWrap();
    badgeStyle.FontSize = FloorUnits;
    const Rect badge(x + 8, y + 4, std::max(86.f, Gui::CalcSize(badgeStyle, RarityName[size_t(p.Rarity)]).x + 16), 38);
    Cell(badge, RarityCol[size_t(p.Rarity)], 3);
    Label(badge, RarityName[size_t(p.Rarity)], NoWrap(), Color::White(), 18);
    const float tx = x + 132, tw = cw - 138;
    Label(Rect(tx, y + 10, tw, 40), met ? std::string(p.Name) + " Lv." + std::to_string(lv) : std::string("???"),
          LeftStyle(), UiInk, 25);
    const std::string effect = PetEffect(i, std::max(lv, 1)) + (met ? "" : " (Lv.1)");
    const Color effectCol(0.8f, 0.35f, 0.25f, 1);
    // At the floor size three bonuses may not fit one line: they then wrap over the
    // tagline's row, and the tagline gives way; so does a tagline too long for its row.
    GuiStyle& left = LeftStyle();
    left.FontSize = FloorUnits;
    if (Gui::CalcSize(left, effect).x <= tw - 6) {
      Label(Rect(tx, y + 50, tw, 30), effect, left, effectCol, 19);
      const std::string_view tagline = met ? std::string_view(p.Line) : std::string_view("부르면 만날 수 있어요");
      left.FontSize = FloorUnits;
      if (Gui::CalcSize(left, tagline).x <= tw - 6)
        Label(Rect(tx, y + 82, tw, 40), tagline, left, UiInk.WithAlpha(0.65f), 16);
    } else {
      Label(Rect(tx, y + 48, tw, 78), effect, LeftStyle(true), effectCol, 19);
    }
    if (!met) continue;
    const Rect b(x + 132, y + 132, cw - 144, 46);
    Cell(b, along ? Color(0.55f, 0.75f, 0.45f, 1) : Color(0.4f, 0.62f, 0.95f, 1), 3);
    Label(b, along ? "같이 출동 중" : "데리고 가기", NoWrap(), Color::White(), 21);
    if (Gui::Button(b)) Raise({CommandKind::PetToggle, i});
  }

  const float y = T + 938, bw = (W - 60) / 2;
  const Rect acorn(50, y, bw, 96), gem(bw + 70, y, bw, 96);
  const bool canAcorn = _pets._snacks >= PetSnackCost, canGem = _economy._gems >= PetGemCost;
  const Color grey(0.7f, 0.66f, 0.62f, 1);
  Cell(acorn, canAcorn ? Color(0.95f, 0.65f, 0.3f, 1) : grey, 4);
  Cell(gem, canGem ? Color(0.45f, 0.7f, 0.98f, 1) : grey, 4);
  for (const Rect& r : {acorn, gem}) Label(Rect(r.x, y + 6, bw, 46), "친구 부르기", NoWrap(), Color::White(), 30);
  Label(Rect(acorn.x, y + 50, bw, 36), "[acorn] 30 (가진 것 " + Fmt::Num(_pets._snacks) + ")", NoWrap(),
        Color::White(), 20);
  Label(Rect(gem.x, y + 50, bw, 36), "[gem] 100", NoWrap(), Color::White(), 20);
  if (Gui::Button(acorn) && canAcorn) Raise({CommandKind::PetCall, 0});
  if (Gui::Button(gem) && canGem) Raise({CommandKind::PetCall, 1});
  Label(Rect(40, y + 104, W - 20, 72), "흔함 60% · 드묾 27% · 귀함 11% · 전설 2%  ·  같은 친구를 또 만나면 레벨 업", NoWrap(),
        UiInk.WithAlpha(0.6f), 18);
}

}  // namespace sb
