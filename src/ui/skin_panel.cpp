// The wardrobe ("옷장"): the three ducks to dress, the grid of helmets and hats with
// their prices, and the item dialog that buys, puts on or takes off an item.
#include <algorithm>
#include <cstdio>

#include "core/game.h"
#include "platform/gui.h"
#include "presentation/art.h"
#include "presentation/duck.h"
#include "presentation/palette.h"
#include "ui/text_probe.h"

namespace sb {

namespace {

// Lays out the wardrobe card, fits the grid to the screen, and opens a dialog over it. Two fields
// in _ui tie the parts together: _skinDuck is the duck being dressed, and _skinPick is the index
// into Skins() of the item in the dialog, negative when there is none. While the dialog is open,
// the widgets beneath are still drawn but no longer polled. Buying and wearing leave as commands
// that carry both values, after which the dialog closes. Pictures come from loaded art, or are put
// together from discs and hat parts when it is missing.
void Disc(Rect r, Color c) {
  const Color before = Gui::GetColor();
  Gui::SetColor(c * before);
  Gui::DrawSprite(r, *Art::Circle(), false);
  Gui::SetColor(before);
}

// An item's picture from shapes: a helmet dome with its brim, or the hat the shape duck wears.
void ShapeItem(Rect r, const Game::Skin& s, int k, Color tint) {
  // The shorter side sets the size, so the helmet keeps its proportions in a box of any shape.
  const float w = std::min(r.w, r.h);
  const Vec2 c = r.Center();
  if (s.Type == 0) {
    const Color h = Duck::SkinHelmetColor(Duck::FirstHelmetSkin + k) * tint;
    Disc(Rect(c.x - 0.42f * w, c.y - 0.3f * w, 0.84f * w, 0.6f * w), h);
    Disc(Rect(c.x - 0.5f * w, c.y + 0.05f * w, w, 0.16f * w), h);
    Disc(Rect(c.x - 0.08f * w, c.y - 0.16f * w, 0.16f * w, 0.16f * w), Duck::BadgeColor * tint);
  } else {
    // The same parts the shape duck wears, fitted into r (the panel draws them upright).
    const auto parts = Duck::HatParts(k - Game::FirstHat);
    // The bounds below start from parts[0], so a hat without parts must leave here and draws
    // nothing.
    if (parts.empty()) return;
    // Starting from the first part rather than from zero keeps the origin out of the bounds when
    // the hat sits away from it.
    Vec2 lo = parts[0].Pos - parts[0].Scale * 0.5f, hi = parts[0].Pos + parts[0].Scale * 0.5f;
    for (const Duck::HatPart& p : parts) {
      lo = Vec2(std::min(lo.x, p.Pos.x - p.Scale.x / 2), std::min(lo.y, p.Pos.y - p.Scale.y / 2));
      hi = Vec2(std::max(hi.x, p.Pos.x + p.Scale.x / 2), std::max(hi.y, p.Pos.y + p.Scale.y / 2));
    }
    const Vec2 mid = (lo + hi) * 0.5f;
    // One scale for both axes avoids stretching, and 0.9 leaves a margin. A 2 by 1 hat in a 100 by
    // 60 box gets 0.9 * min(50, 60) = 45 and is drawn 90 by 45.
    const float u = 0.9f * std::min(r.w / (hi.x - lo.x), r.h / (hi.y - lo.y));
    for (const Duck::HatPart& p : parts) {
      // Part positions have y running up and the screen has it running down, hence the minus.
      const Vec2 at(c.x + (p.Pos.x - mid.x) * u, c.y - (p.Pos.y - mid.y) * u);
      const Color before = Gui::GetColor();
      Gui::SetColor(p.C * tint * before);
      Gui::DrawSprite(Rect(at.x - p.Scale.x * u / 2, at.y - p.Scale.y * u / 2, p.Scale.x * u, p.Scale.y * u),
                      *Duck::HatPartSprite(p.Kind), false);
      Gui::SetColor(before);
    }
  }
}

}  // namespace

void Game::DrawSkinPicture(Rect r, int k, Color tint) const {
  // An index outside the list draws nothing, so callers need not check it first.
  if (k < 0 || k >= int(Skins().size())) return;
  const Skin& s = Skins()[size_t(k)];
  if (const SpritePtr sp = Art::Load(s.Art)) DrawFitted(r, sp, tint);
  else ShapeItem(r, s, k, tint);
}

void Game::DrawDuckPortrait(Rect r, int i) const {
  SB_ASSERT(i >= 0 && size_t(i) < _skins._skinOn.size());
  const int k = _skins._skinOn[size_t(i)];
  // An item counts as worn only if it is owned; otherwise type is -1 and the duck shows its
  // default look.
  const int type = OwnSkin(k) ? Skins()[size_t(k)].Type : -1;
  // A helmet has a whole duck picture of its own, numbered from FirstHelmetSkin. A hat goes on the
  // bald duck and is drawn separately below; anything else leaves duck i as it is.
  const int look = type == 0 ? Duck::FirstHelmetSkin + k : (type == 1 ? Duck::BaldLook : i);
  const SpritePtr sp = Art::Load("duck/duck" + std::to_string(look) + "_idle0");
  if (sp) {
    DrawFitted(r, sp, Color::White());
  } else {
    // The shape duck's head and body in the helmet it wears.
    Disc(Rect(r.x + 0.1f * r.w, r.y + 0.45f * r.h, 0.7f * r.w, 0.5f * r.h), Palette::Duck);
    Disc(Rect(r.x + 0.3f * r.w, r.y + 0.15f * r.h, 0.5f * r.w, 0.5f * r.h), Palette::Duck);
    Disc(Rect(r.x + 0.68f * r.w, r.y + 0.38f * r.h, 0.3f * r.w, 0.14f * r.h), Palette::Beak);
    Disc(Rect(r.x + 0.58f * r.w, r.y + 0.3f * r.h, 0.08f * r.w, 0.1f * r.h), Color(0.12f, 0.1f, 0.08f, 1));
    if (type != 1) {
      const Color h = type == 0 ? Duck::SkinHelmetColor(look) : Palette::Helmets[size_t(i) % 3];
      Disc(Rect(r.x + 0.26f * r.w, r.y + 0.08f * r.h, 0.56f * r.w, 0.3f * r.h), h);
    }
  }
  // Runs after both branches, so the hat lies over the loaded picture and the shape duck alike. It
  // starts 8 above r and sticks out of the portrait.
  if (type == 1) {
    const float cx = r.Center().x;
    DrawSkinPicture(Rect(cx - 34, r.y - 8, 56, 44), k, Color::White());
  }
}

void Game::DrawSkinPanel(float vw, float vh) const {
  // As tall as a landscape screen shows, and centred on it there.
  const float Hmax = std::min(vh - 490, _look._map.Visible() - 24);
  const float W = vw - 48;

  // Five columns on a phone; a wide screen takes more columns rather than letting the
  // big cells push the hats below the card. A tall screen gives the cells more height,
  // and the card ends below the last row rather than leaving an empty floor.
  const float bottom = 170 + Hmax - 10;
  int offered = 0;
  // Must leave out the same type as the grid loop below, or the row count will not match the cells
  // drawn.
  for (const Skin& s : Skins()) offered += s.Type != 2;
  int cols = 5;
  float b = (W - 40) / 5;
  // Tries one more column until the rows fit at the least cell height. With W 1032, 12 items and
  // bottom 1000, five columns need three rows and reach about 1079; six need two and reach about
  // 793. It stops at one row at the latest.
  while (cols < offered && 430 + float((offered + cols - 1) / cols) * (1.05f * b + 8) > bottom)
    b = (W - 40) / float(++cols);
  // At least one row, since the next line divides by it.
  const int rows = std::max(1, (offered + cols - 1) / cols);
  // Shares the free height among the rows within limits. In the example above, (1000 - 430) / 2 -
  // 8 = 277 is cut to 1.45 * b, about 240.
  const float c = std::clamp((bottom - 430) / float(rows) - 8, 1.05f * b, 1.45f * b);
  const float H = std::min(Hmax, 430 + float(rows) * (c + 8) + 20 - 170);
  PanelCard(Rect(24, 170, W, H), 0.5f);
  const bool dialog = _ui._skinPick >= 0;
  Label(Rect(24, 186, W, 60), "옷장", NoWrap(), Color(0.85f, 0.3f, 0.25f, 1), 46);
  const Rect close(W - 62, 184, 70, 56);
  Cell(close, UiAccent, 4);
  Label(close, "X", NoWrap(), Color::White(), 34);
  if (!dialog && Gui::Button(close)) {
    _ui._skinOpen = false;
    _ui._skinPick = -1;
    return;
  }
  char line[200];
  std::snprintf(line, sizeof line, "가지고만 있어도 모든 오리에게 · 화력 +%d%% 분사 +%d%% 알동전 +%d%%", SkinSum(&Skin::Atk),
                std::min(SkinSum(&Skin::Spd), SkinSpdCap), SkinSum(&Skin::Coin));
  Label(Rect(24, 244, W, 40), line, NoWrap(), Color(0.8f, 0.3f, 0.2f, 1), 22);

  const float dc = (W - 80) / 3;
  for (int i = 0; i < 3; ++i) {
    const Rect r(44 + (dc + 20) * float(i), 290, dc, 120);
    const bool here = i < int(_squadState._squad.size());
    const Color fill =
        !here ? Color(0.8f, 0.78f, 0.74f, 1)
              : (i == _ui._skinDuck ? Palette::Helmets[size_t(i) % 3] : Color(0.93f, 0.89f, 0.82f, 1));
    Cell(r, fill, 3);
    // A slot without a duck in the squad stays an empty grey cell and cannot be selected.
    if (!here) continue;
    DrawDuckPortrait(Rect(r.Center().x - 50, 302, 100, 100), i);
    if (!dialog && Gui::Button(r)) _ui._skinDuck = i;
  }

  int n = 0;
  // k is the index into Skins() and n the place in the grid. Counting only the cells drawn keeps
  // skipped items from leaving holes.
  for (int k = 0; k < int(Skins().size()); ++k) {
    const Skin& s = Skins()[size_t(k)];
    if (s.Type == 2) continue;  // neck pieces are not offered
    const Rect r(48 + b * float(n % cols), 430 + (c + 8) * float(n / cols), b - 8, c);
    if (r.YMax() > bottom) break;
    ++n;
    const bool own = OwnSkin(k), worn = _skins._skinOn[size_t(std::clamp(_ui._skinDuck, 0, 2))] == k;
    Cell(r, worn ? Color(1, 0.9f, 0.55f, 1) : (own ? Color(0.96f, 0.93f, 0.87f, 1) : Color(0.8f, 0.76f, 0.7f, 1)), 4);
    // The picture ends at c - 38, exactly where the label strip begins.
    DrawSkinPicture(Rect(r.x + 8, r.y + 8, b - 24, c - 46), k, own ? Color::White() : Color(0.45f, 0.42f, 0.4f, 1));
    const Rect label(r.x, r.y + c - 38, b - 8, 34);
    if (!own) Label(label, "[gem] " + std::to_string(s.Price), NoWrap(), UiInk, 20);
    else if (worn) Label(label, "착용", NoWrap(), Color(0.35f, 0.6f, 0.3f, 1), 20);
    if (!dialog && Gui::Button(r)) _ui._skinPick = k;
  }
  // Comes last so that the dialog covers the grid.
  if (_ui._skinPick >= 0) DrawSkinPick(vw, vh);
}

void Game::DrawSkinPick(float vw, float vh) const {
  // An index past the end of the list closes the dialog before it can be used. The caller has
  // already ruled out negative ones.
  if (_ui._skinPick >= int(Skins().size())) {
    _ui._skinPick = -1;
    return;
  }
  const Skin& s = Skins()[size_t(_ui._skinPick)];
  const TextProbe::Layer layer(TextProbe::Dialog);
  Box(ScreenRect(), Color(0, 0, 0, 0.35f));
  const float T = 0.3f * vh, D = vw - 180;
  Cell(Rect(90, T, D, 620), UiPanel, 6);
  // Centred on the card: D / 2 - 30 plus half of 240 is D / 2 + 90, the middle of a card that
  // starts at 90.
  DrawSkinPicture(Rect(D / 2 - 30, T + 30, 240, 220), _ui._skinPick, Color::White());
  Label(Rect(90, T + 260, D, 56), s.Name, NoWrap(), UiInk, 40);
  Label(Rect(90, T + 318, D, 44), SkinEffect(s), NoWrap(), Color(0.8f, 0.35f, 0.25f, 1), 28);
  Label(Rect(90, T + 364, D, 40), s.Line, NoWrap(), UiInk.WithAlpha(0.65f), 24);

  const float bw = (D - 60) / 2, y = T + 450;
  const Rect act(110, y, bw, 110), close(bw + 130, y, bw, 110);
  const int duck = std::clamp(_ui._skinDuck, 0, 2);
  if (!OwnSkin(_ui._skinPick)) {
    const bool afford = _economy._gems >= s.Price;
    Cell(act, afford ? UiAccent : Color(0.7f, 0.66f, 0.62f, 1), 4);
    Label(act, "[gem] " + std::to_string(s.Price) + " 사기", NoWrap(), Color::White(), 28);
    if (Gui::Button(act) && afford) {
      // The command has to be built before _skinPick is cleared, as it carries that index.
      Raise({CommandKind::SkinBuy, _ui._skinPick, duck});
      _ui._skinPick = -1;
      return;
    }
  } else {
    // Neck pieces are worn in a slot of their own, so a duck can have one along with a helmet or
    // hat.
    const bool worn = (s.Type == 2 ? _skins._neckOn : _skins._skinOn)[size_t(duck)] == _ui._skinPick;
    Cell(act, Color(0.4f, 0.62f, 0.95f, 1), 4);
    char text[64];
    std::snprintf(text, sizeof text, "%d번 오리 입히기", duck + 1);
    Label(act, worn ? "벗기" : text, NoWrap(), Color::White(), 28);
    if (Gui::Button(act)) {
      // Putting on and taking off raise the same command with the same values; only the caption
      // differs.
      Raise({CommandKind::SkinWear, _ui._skinPick, duck});
      _ui._skinPick = -1;
      return;
    }
  }
  Cell(close, Color(1, 0.86f, 0.55f, 1), 4);
  Label(close, "닫기", NoWrap(), UiInk, 30);
  if (Gui::Button(close)) _ui._skinPick = -1;
}

}  // namespace sb
