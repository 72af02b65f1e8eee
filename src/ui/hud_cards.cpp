// The row of three upgrade cards with their water fill.
//
// The water follows the displayed coin counter, not the coins themselves: after a big
// reward the card fills up as the coins fly in, so the player sees the money arrive
// even when the card was affordable at once. The card is pressed through a repeating
// button that raises HoldCard; the buying, the hold delay and the repeat are the
// economy's (ProcessCards).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/comfort.h"
#include "base/config.h"
#include "base/fmt.h"
#include "core/game.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/palette.h"

namespace sb {

namespace {

constexpr float CardH = 250;
constexpr Color WaterTint{0.45f, 0.8f, 1, 1};
constexpr Color CostShort{1, 0.6f, 0.55f, 1};

float Frac(float v) { return v - std::floor(v); }

// A card's value and price texts change only with its level, so they are formatted
// once per level and a pass formats nothing. They depend on the level alone, which
// lets every game share the one cache.
struct CardTexts {
  int Lv = -1;
  Comfort::Notation Notes = Comfort::Notation::Letters;
  std::string Value, Cost;
};

const CardTexts& TextsFor(size_t card, int lv) {
  static std::array<CardTexts, 3> cache;
  CardTexts& t = cache[card % cache.size()];
  if (t.Lv != lv || t.Notes != Comfort::Notes()) {
    const double value = card == 0 ? Config::Pressure(lv) : card == 1 ? Config::Spray(lv) : Config::Thanks(lv);
    t.Lv = lv;
    t.Notes = Comfort::Notes();
    t.Value = Fmt::Num(value);
    t.Cost = Fmt::Num(Config::CardCost(lv));
  }
  return t;
}

// Draws a ring bubble of side size with its top-left at (x, y) in white at alpha a.
void Bubble(float x, float y, float size, float a) {
  if (a <= 0) return;
  const Color before = Gui::GetColor();
  Gui::SetColor(Color(1, 1, 1, a));
  Gui::DrawSprite(Rect(x, y, size, size), *Art::Ring(), false);
  Gui::SetColor(before);
}

}  // namespace

void Game::DrawCards(float vw, float vh, float scale) const {
  const float cw = std::min(340.f, (vw - 88) / 3);
  const float y = vh - CardRowH;
  const float x0 = vw / 2 - (3 * cw + 44) / 2;
  const float t = float(Time::RealNow());
  const bool balloon = Art::Load("ui/card_back") != nullptr;
  const Xform2 saved = Gui::Matrix();

  for (size_t i = 0; i < _economy._lv.size(); ++i) {
    const int idx = int(i);
    const float x = x0 + float(i) * (cw + 22);
    const double cost = Config::CardCost(_economy._lv[i]);
    const bool full = _economy._coins >= cost;
    const float fill = cost > 0 ? float(std::min(1.0, _display._coinsShown / cost)) : 1.f;
    const CardTexts& texts = TextsFor(i, _economy._lv[i]);
    const std::string_view valueText = texts.Value, costText = texts.Cost;
    const Color costColor = full ? Color::White() : CostShort;
    // Short texts are built in place, so a pass allocates nothing.
    char lvText[64];
    std::snprintf(lvText, sizeof lvText, "Lv.%d", _economy._lv[i]);

    ScaleAround(Vec2(x + cw / 2, y + CardH / 2), 1 + 0.07f * _economy._punch[i]);

    if (balloon) {
      DrawBalloonCard(Rect(x, y, cw, CardH), fill, full, idx);
      GuiStyle title = _look._sTitle;
      title.Alignment = TextAnchor::MiddleCenter;
      Label(Rect(x + 40, y + 14, cw - 80, 44), CardNames[i], title, UiInk, 32);
      Label(Rect(x + 30, y + 52, cw - 60, 84), valueText, _look._sValue, UiInk, 60);
      GuiStyle small = _look._sSmall;
      small.Alignment = TextAnchor::MiddleCenter;
      const double overflow = i == 1 ? SprayOverflow() : 1;
      if (overflow > 1.05) {
        char line[96];
        std::snprintf(line, sizeof line, "Lv.%d · 화력×%s", _economy._lv[i], Fmt::Fixed(overflow, 1).c_str());
        Label(Rect(x + 30, y + 130, cw - 60, 34), line, small, Color(0.85f, 0.3f, 0.2f, 1), 24);
      } else {
        Label(Rect(x + 30, y + 130, cw - 60, 34), lvText, small, UiInk.WithAlpha(0.75f), 24);
      }
      Round(Rect(x + 38, y + 176, cw - 76, 52), UiInk.WithAlpha(full ? 0.88f : 0.62f), 24);
      Icon(Rect(x + 52, y + 183, 38, 38), "coin", Palette::Coin);
      _look._sCost.FontSize = 32;
      Shadowed(Rect(x + 98, y + 176, cw - 140, 52), costText, _look._sCost, costColor, 2);
    } else {
      const Color bg = full ? Color(1, 0.93f, 0.74f, 1) : Color(0.9f, 0.85f, 0.77f, 1);
      Cell(Rect(x, y, cw, CardH), bg, 5);
      DrawCardWater(Rect(x + 5, y + 5, cw - 10, 173), fill, full, idx, bg);
      Box(Rect(x + 5, y + 178, cw - 10, 67), UiInk.WithAlpha(full ? 0.85f : 0.6f));
      GuiStyle title = _look._sTitle;
      Label(Rect(x + 18, y + 12, cw, 46), CardNames[i], title, UiInk, 32);
      GuiStyle small = _look._sSmall;
      Label(Rect(x, y + 16, cw - 18, 40), lvText, small, UiInk, 26);
      Label(Rect(x, y + 56, cw, 100), valueText, _look._sValue, UiInk, 62);
      Icon(Rect(x + 22, y + 194, 40, 40), "coin", Palette::Coin);
      _look._sCost.FontSize = 36;
      Shadowed(Rect(x + 72, y + 178, cw - 80, 67), costText, _look._sCost, costColor, 2);
    }

    if (_economy._buffT[i] > 0) {
      const float h = 1 + 0.05f * std::sin(6 * t);
      const float bw = 78 * h, bh = 44 * h;
      const Color badge = AllBuffs() ? Color(0.85f, 0.25f, 0.55f, 1) : Color(0.95f, 0.3f, 0.28f, 1);
      Cell(Rect(x + 45 - bw / 2, y - 2 - bh / 2, bw, bh), badge, 3);
      char buff[16];
      std::snprintf(buff, sizeof buff, "x%d", BuffX(idx));
      Label(Rect(x + 6, y - 24, 78, 44), buff, NoWrap(), Color::White(), 28);
    }
    if (_economy._autoUpT > 0) {
      const Rect r(x + cw - 96, y - 22, 90, 40);
      Cell(r, Color(0.3f, 0.62f, 0.95f, 1), 3);
      Label(r, "자동", NoWrap(), Color::White(), 22);
    }

    // Held in every event the button is down: one HoldCard a frame, which ProcessCards
    // takes as a new press or a held one.
    if (Gui::RepeatButton(Rect(x, y, cw, CardH))) RaiseOnce({CommandKind::HoldCard, idx});
    Gui::SetMatrix(saved);
  }
}

void Game::DrawBalloonCard(Rect r, float fill, bool full, int idx) const {
  const float t = float(Time::RealNow());
  const Rect art(r.x, r.y - 30, r.w, r.h + 30);
  const Color before = Gui::GetColor();
  if (const SpritePtr back = Art::Load("ui/card_back")) Gui::DrawSprite(art, *back, false);

  const float e = std::sin(t * (full ? 3.1f : 2.2f) + float(idx));
  const float level = std::clamp(0.857f * fill + 0.011f + e * (full ? 0.008f : 0.005f), 0.011f, 0.9f);
  const float surface = art.y + art.h * (1 - level);
  if (fill > 0.001f) {
    if (const SpritePtr water = Art::Load("ui/card_water"); water && water->Tex) {
      const float tw = float(water->Tex->Width()), th = float(water->Tex->Height());
      const Rect reg = water->Region;
      Gui::SetColor(Color(1, 1, 1, full ? 0.92f + 0.08f * std::sin(4 * t) : 1));
      // Texture rows 0..level of the sprite fill the bottom share of the art box.
      Gui::DrawTextureWithTexCoords(Rect(art.x, surface, art.w, art.h * level), water->Tex.get(),
                                    Rect(reg.x / tw, reg.y / th, reg.w / tw, reg.h * level / th));
      if (const SpritePtr mask = Art::Load("ui/card_mask"); mask && mask->Tex) {
        const float mw = float(mask->Tex->Width()), mh = float(mask->Tex->Height());
        const Rect mr = mask->Region;
        const float from = std::max(0.f, level - 0.014f);
        Gui::SetColor(Color(1, 1, 1, full ? 0.9f : 0.7f));
        Gui::DrawTextureWithTexCoords(Rect(art.x, surface, art.w, art.h * 0.014f), mask->Tex.get(),
                                      Rect(mr.x / mw, (mr.y + mr.h * from) / mh, mr.w / mw, mr.h * 0.014f / mh));
      }
      Gui::SetColor(before);
    }
    const int bubbles = full ? 6 : 2;
    const float bottom = r.y + r.h - 16, top = surface + 10;
    for (int j = 0; j < bubbles; ++j) {
      const float fj = float(j);
      const float u = Clamp01(Frac(0.21f * float(idx) + 0.37f * fj + t * (0.3f + 0.06f * fj)));
      const float size = 9 + 4 * float(j % 3);
      const float bx = r.x + 50 + (r.w - 100) * Frac(0.11f * float(idx) + 0.29f * fj + 0.15f) + 6 * std::sin(3 * t + fj);
      const float by = LerpUnclamped(bottom, std::min(bottom, top), u);
      Bubble(bx - size / 2, by - size / 2, size, 0.8f * (1 - u));
    }
  }
  if (const SpritePtr front = Art::Load("ui/card_front")) Gui::DrawSprite(art, *front, false);
  Gui::SetColor(before);
}

void Game::DrawCardWater(Rect ri, float fill, bool full, int idx, Color bg) const {
  if (!(fill > 0.001f)) return;
  const float t = float(Time::RealNow());
  float f = 0.45f, c = 0.55f, e = 5;
  if (full) {
    f = Clamp01(0.62f + 0.08f * std::sin(4 * t));
    c = 0.8f;
    e = 3;
  }
  const Color water = Color::Lerp(bg, WaterTint, f);
  const Color crest = Color::Lerp(water, Color::White(), c);
  const float bottom = ri.y + ri.h;
  constexpr int Cols = 28;
  const float step = ri.w / Cols;
  for (int k = 0; k < Cols; ++k) {
    const float fk = float(k);
    // The outer columns stay clear of the card's rounded corners.
    const float margin = (k == 0 || k == Cols - 1) ? 10.f : (k == 1 || k == Cols - 2) ? 4.f : 0.f;
    float surf = bottom - ri.h * fill + e * std::sin(1.7f * float(idx) + 3.2f * t + 0.45f * fk) +
                 0.5f * e * std::sin(1.7f * t + 0.21f * fk);
    surf = std::clamp(surf, ri.y + margin, bottom);
    const float cx = ri.x + fk * step;
    Box(Rect(cx, surf, step + 1.5f, bottom - surf), water);
    Box(Rect(cx, surf, step + 0.5f, 4), crest);
  }
  const int bubbles = full ? 5 : 2;
  for (int j = 0; j < bubbles; ++j) {
    const float fj = float(j);
    const float u = Clamp01(Frac(0.21f * float(idx) + 0.37f * fj + t * (0.35f + 0.07f * fj)));
    const float size = 8 + 4 * float(j % 3);
    const float bx = ri.x + ri.w * std::min(0.9f, std::fmod(0.11f * float(idx) + 0.29f * fj + 0.18f, 0.9f)) +
                     6 * std::sin(3 * t + fj);
    const float by = bottom - ri.h * u * fill - size;
    Bubble(bx, by, size, 0.75f * (1 - u));
  }
}

}  // namespace sb
