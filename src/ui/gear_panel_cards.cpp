// The gear panel's cards: a slot card, a bag cell, the collection of tiers seen, and
// the piece's picture, drawn from shapes when the piece has none.
#include <cmath>

#include "base/fmt.h"
#include "core/game.h"
#include "model/tiers.h"
#include "platform/gui.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/palette.h"

namespace sb {

namespace {

// Indexed by gear kind, 0 or 1; DrawGearDex folds any other value to 0 before it looks up a colour
// here.
constexpr Color TitleCol[2] = {{0.3f, 0.55f, 0.85f, 1}, {0.25f, 0.62f, 0.6f, 1}};

// Multiplies the tint into the current GUI colour, so a fade already set by the caller carries
// through, then puts that colour back so that stacked shapes don't tint one another. The sprite is
// dereferenced unchecked and must not be null.
void Pic(Rect r, const SpritePtr& sp, Color tint) {
  const Color before = Gui::GetColor();
  Gui::SetColor(tint * before);
  Gui::DrawSprite(r, *sp, true);
  Gui::SetColor(before);
}

}  // namespace

void Game::DrawFitted(Rect r, const SpritePtr& sp, Color tint) const {
  if (sp) Pic(r, sp, tint);
}

// The sprite and the drawn shapes both take the tint, so a dark tint turns either one into a
// silhouette. Shapes are painted back to front, so their order matters.
void Game::DrawGearPicture(Rect r, const Gear& g, Color tint) const {
  if (const SpritePtr sp = GearSprite(g)) {
    Pic(r, sp, tint);
    return;
  }
  // Without a picture: a winged water drop wearing its tier as a star, or a swim ring.
  const float s = std::min(r.w, r.h) * 0.8f;
  const Vec2 c = r.Center();
  const Color tc = Tiers::Color(g.Tier);
  if (g.Kind == 0) {
    const Color wing(0.85f, 0.95f, 1, 0.8f);
    // Offsets are in units of s from the centre and stay inside the box: with a shorter side of
    // 100, s is 80, the wings reach 44.8 to each side and the star 46.4 up.
    Pic(Rect(c.x - 0.56f * s, c.y - 0.12f * s, 0.4f * s, 0.26f * s), Art::Circle(), wing * tint);
    Pic(Rect(c.x + 0.16f * s, c.y - 0.12f * s, 0.4f * s, 0.26f * s), Art::Circle(), wing * tint);
    Pic(Rect(c.x - 0.24f * s, c.y - 0.42f * s, 0.48f * s, 0.4f * s), Art::Triangle(), Color(0.55f, 0.85f, 1, 1) * tint);
    Pic(Rect(c.x - 0.32f * s, c.y - 0.2f * s, 0.64f * s, 0.64f * s), Art::Circle(), Color(0.55f, 0.85f, 1, 1) * tint);
    Pic(Rect(c.x - 0.2f * s, c.y - 0.58f * s, 0.4f * s, 0.4f * s), Art::Star(), tc * tint);
    Pic(Rect(c.x - 0.12f * s, c.y + 0.02f * s, 0.07f * s, 0.1f * s), Art::Circle(), UiInk * tint);
    Pic(Rect(c.x + 0.06f * s, c.y + 0.02f * s, 0.07f * s, 0.1f * s), Art::Circle(), UiInk * tint);
  } else {
    Pic(Rect(c.x - 0.5f * s, c.y - 0.3f * s, s, 0.6f * s), Art::Circle(), tc * tint);
    // The hole is a panel-coloured shape painted over the tier-coloured one, so it has to come
    // second.
    Pic(Rect(c.x - 0.26f * s, c.y - 0.14f * s, 0.52f * s, 0.28f * s), Art::Circle(), UiPanel * tint);
    Pic(Rect(c.x - 0.34f * s, c.y - 0.26f * s, 0.16f * s, 0.1f * s), Art::Circle(), Color(1, 1, 1, 0.7f) * tint);
  }
}

// Each wrap setting has its own style, copied from _sTool on first use and kept. The reference is
// to that shared copy, so a change made through it lasts into later calls.
GuiStyle& Game::LeftStyle(bool wrap) const {
  std::optional<GuiStyle>& slot = wrap ? _look._wrapLeftStyle : _look._leftStyle;
  if (!slot) {
    slot = _look._sTool;
    slot->WordWrap = wrap;
    slot->Alignment = TextAnchor::MiddleLeft;
  }
  return *slot;
}

void Game::DrawGearSlot(Rect r, const std::optional<Gear>& g, int i, bool target) const {
  Color fill = Color(0.88f, 0.84f, 0.78f, 1);
  // The target highlight wins over the tier tint, even when the slot holds a piece.
  if (target) fill = Color(1, 0.9f, 0.7f, 1);
  else if (g) fill = Color::Lerp(UiPanel, Tiers::Color(g->Tier), 0.25f);
  Cell(r, fill, 4);
  Box(Rect(r.x + 4, r.y + 4, 14, r.h - 8), Palette::Helmets[size_t(i) % 3]);
  const float x = r.x + 22, w = r.w - 30;
  // A slot may lie beyond the current squad; its piece is still drawn, but the owner line then
  // says the place is empty.
  const bool here = i < int(_squadState._squad.size());
  char owner[32];
  std::snprintf(owner, sizeof owner, "%d번 오리", i + 1);
  if (!g) {
    Label(Rect(x, r.y, w, r.h), here ? std::string(owner) + "\n빈 자리" : std::string("빈 자리"), _look._sTool,
          UiInk.WithAlpha(0.6f), 22);
    return;
  }
  const Color tc = Tiers::Color(g->Tier);
  // Stacked up from the bottom, the owner line a clear margin above the border (and the
  // merge bar); the picture takes what is left at the top, the stars beside the star name.
  const float oy = r.y + r.h - 20 - 30, ey = oy - 32, by = ey - 36, ny = by - 42;
  // The rows below take 160 units and the margins 10, so a card 300 high leaves 130 for the
  // picture; the card must be taller than 170.
  DrawGearPicture(Rect(x, r.y + 8, w, ny - 2 - (r.y + 8)), *g, Color::White());
  Label(Rect(x, ny, w, 40), GearName(*g), NoWrap(), UiInk, 24);
  constexpr float StarW = 96;
  // The width leaves room for a gap of 6 and the star plate, whose right edge then lands at x + w
  // - 6, in line with the badge below.
  const Rect major(x + 6, by, w - 12 - StarW - 6, 32);
  Round(major, UiInk.WithAlpha(0.85f), 10);
  Label(major, Tiers::Majors[size_t(std::clamp(Tiers::Major(g->Tier), 0, 5))], NoWrap(), tc, 22);
  const Rect stars(major.XMax() + 6, by, StarW, 32);
  Round(stars, UiInk.WithAlpha(0.85f), 12);
  Label(stars, Tiers::Stars(g->Tier), NoWrap(), tc, 22);
  DrawStatBadge(*g, Rect(x + 6, ey, w - 12, 32), GearEffect(*g), 0.5f, Color(1, 0.72f, 0.55f, 1));
  Label(Rect(x, oy, w, 30), here ? owner : "빈 자리", NoWrap(), UiInk.WithAlpha(0.6f), 18);
}

void Game::DrawGearCell(Rect r, const Gear& g, bool picked, bool mergeable) const {
  Color fill = Color::Lerp(UiPanel, Tiers::Color(g.Tier), 0.4f);
  if (g.NewT > 0) {
    // A triangle wave that repeats every 0.5 of NewT: 0.25 gives q = 1 and the strongest flash,
    // 60% towards white, while 0.5 gives 0.
    const float q = 1 - std::fabs(std::fmod(4 * g.NewT, 2.f) - 1);
    const float k = Clamp01(0.6f * q);
    fill = Color(fill.r + (1 - fill.r) * k, fill.g + (1 - fill.g) * k, fill.b + (1 - fill.b) * k, fill.a + (1 - fill.a) * k);
  }
  // Set after the flash, so a picked cell keeps a steady accent colour even while its piece is
  // new.
  if (picked) fill = UiAccent;
  Cell(r, fill, picked ? 6 : 4);
  // The picture keeps below the bonus line in the corner, so the fairy's star stays clear of it.
  DrawGearPicture(Rect(r.x + 8, r.y + 40, r.w - 16, r.h - 82), g, Color::White());
  const float yb = r.y + r.h - 40;
  Box(Rect(r.x + 8, yb, r.w - 16, 32), UiInk.WithAlpha(0.85f));
  Label(Rect(r.x, yb - 2, r.w, 36), Tiers::Stars(g.Tier), NoWrap(), Tiers::Color(g.Tier), 21);
  // The merge mark: a bar under the star strip, its whole height in view.
  if (mergeable) Box(Rect(r.x + 6, yb + 32, r.w - 12, 7), Color(1, 0.85f, 0.3f, 1));
  // What it raises, by how much, along the top.
  const double v = GearShown(g);
  DrawStatBadge(g, Rect(r.x + 6, r.y + 5, r.w - 12, 32),
                std::string("+").append(v < 1e4 ? Fmt::Fixed(v, 0) : Fmt::Num(v)).append("%"), 1,
                Color(1, 0.72f, 0.55f, 1));
}

void Game::DrawGearDex(Rect P) const {
  const Rect back(P.x + 16, P.y + 12, 120, 56);
  Cell(back, Color(0.55f, 0.75f, 0.95f, 1), 4);
  Label(back, "가방", NoWrap(), UiInk, 28);
  // Leaving ends this pass at once, so nothing below is drawn after the flag is cleared.
  if (Gui::Button(back)) {
    _ui._gearDex = false;
    return;
  }
  const int kind = _ui._gearKind == 1 ? 1 : 0;
  Label(Rect(P.x, P.y + 14, P.w, 56), kind == 0 ? "요정 도감" : "탈것 도감", NoWrap(), TitleCol[kind], 42);
  int seen = 0;
  for (int t = 1; t <= Tiers::Max; ++t) seen += SeenGear(kind, t);
  char line[128];
  std::snprintf(line, sizeof line, "모은 단계 %d / %d   (같은 별 둘을 합치면 다음 단계)", seen, Tiers::Max);
  Label(Rect(P.x, P.y + 70, P.w, 36), line, NoWrap(), UiInk.WithAlpha(0.75f), 22);

  // The 6 and 3 must agree with MajorCount and MinorsPerMajor, which bound the loops below. At P.w
  // = 700 a column is 180 wide, and the last cell ends at 692.
  const float top = P.y + 116, rh = (P.h - 132) / 6, c = (P.w - 160) / 3;
  for (int j = 0; j < Tiers::MajorCount; ++j) {
    const Color head = Color::Lerp(UiInk, Tiers::Color(3 * j + 1), 0.7f);
    Label(Rect(P.x + 14, top + rh * float(j), 120, rh), Tiers::Majors[size_t(j)], LeftStyle(), head, 24);
    for (int i = 0; i < Tiers::MinorsPerMajor; ++i) {
      Gear sample;
      sample.Kind = kind;
      // Tiers count from 1 and run along the rows, three to each: j = 2, i = 1 is tier 8.
      sample.Tier = 3 * j + 1 + i;
      const bool have = SeenGear(kind, sample.Tier);
      const Rect r(P.x + 140 + (c + 6) * float(i), top + rh * float(j) + 4, c, rh - 8);
      Cell(r, have ? Color::Lerp(UiPanel, Tiers::Color(sample.Tier), 0.35f) : Color(0.8f, 0.76f, 0.7f, 1), 3);
      DrawGearPicture(Rect(r.x + 6, r.y + 4, c - 12, rh - 48), sample,
                      have ? Color::White() : Color(0.15f, 0.13f, 0.12f, 0.55f));
      Label(Rect(r.x, r.y + rh - 46, c, 34), Tiers::StarIcons(i + 1) + " +" + Fmt::Fixed(GearShown(sample), 0) + "%",
            NoWrap(), UiInk.WithAlpha(have ? 1 : 0.55f), 18);
    }
  }
}

}  // namespace sb
