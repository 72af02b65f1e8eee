// The bottom and top docks that open every feature, and the sleep, sound and camera buttons.
//
// A dock shows the entries that are open plus the one that opens next, so the player
// always sees what the next floors bring without a wall of locked buttons. An entry
// whose feature is not in the game yet shows and unlocks like the others but opens
// nothing: a popup flag without its panel would swallow every tap.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/palette.h"
#include "presentation/sfx.h"
#include "ui/dock_icons.h"
#include "ui/dock_layout.h"

namespace sb {

namespace {

constexpr Color LockTint{0.35f, 0.32f, 0.3f, 0.75f};
constexpr Color BadgeFill{0.18f, 0.14f, 0.12f, 0.9f};
constexpr Color BadgeInk{1, 0.9f, 0.55f, 1};
constexpr Color SandFill{0.98f, 0.86f, 0.55f, 0.92f};

// "ui/icon_<key>" without building a string each pass.
SpritePtr DockIcon(std::string_view key) {
  char name[64];
  const int n = std::snprintf(name, sizeof name, "ui/icon_%.*s", int(key.size()), key.data());
  if (n <= 0 || n >= int(sizeof name)) return nullptr;
  return Art::Load(std::string_view(name, size_t(n)));
}

// A locked entry's picture is the same, darkened; opaque, so the overlapping pieces
// of a cell or a pictogram show no seams.
Color Darken(Color c, bool locked) {
  return locked ? Color(c.r * LockTint.r, c.g * LockTint.g, c.b * LockTint.b, c.a) : c;
}

}  // namespace

DockGrid DockGrid::For(int n, float vw, float y) {
  DockGrid g;
  g.Count = std::max(0, n);
  g.Vw = vw;
  g.Rows = (g.Count + 7) / 8;
  const int rows = std::max(1, g.Rows);
  g.Cols = (g.Count + rows - 1) / rows;
  g.Cell = std::min(150.f, (vw - 24) / float(std::max(1, g.Cols)));
  g.Icon = g.Cell - 22;
  g.RowH = g.Icon + 46;
  // The cards' badges stand up to 24 units above the card row; the dock's captions end
  // above them.
  g.Top = y + 150 - float(g.Rows) * g.RowH - 4 - BadgeClear;
  return g;
}

DockPieces DockPieces::For(Rect icon, float fill, float textW, float maxW) {
  DockPieces p;
  const float s = std::min(icon.w, icon.h);
  if (textW <= 0) {
    const float side = fill * s;
    p.Picture = Rect(icon.x + (icon.w - side) / 2, icon.y + (icon.h - side) / 2, side, side);
    return p;
  }
  // The badge a little in from the square's foot, so the cell's border frames it.
  const float w = std::min(maxW, std::max(0.6f * s, textW + 16));
  p.Badge = Rect(icon.x + icon.w / 2 - w / 2, icon.YMax() - BadgeH - 5, w, BadgeH);
  const float above = p.Badge.y - icon.y;
  const float side = std::max(0.f, std::min(fill * s, above - 4));
  p.Picture = Rect(icon.x + (icon.w - side) / 2, icon.y + (above - side) / 2, side, side);
  return p;
}

int DockGrid::InRow(int row) const {
  if (row < 0 || row >= Rows) return 0;
  return std::min(Cols, Count - row * Cols);
}

Vec2 DockGrid::CellAt(int k) const {
  const int row = Cols > 0 ? k / Cols : 0;
  const float start = Vw / 2 - Cell * float(InRow(row)) / 2;
  return {start + Cell * float(k - row * Cols), Top + float(row) * RowH};
}

void Game::DrawDock(float vw, float y) const {
  UseCanvas(_look._map.Lower());
  DrawDockRow(BottomDock(), vw, y);
  UseCanvas(_look._map.Upper());
  DrawTopDock();
}

void Game::DrawDockRow(const std::vector<DockItem>& items, float vw, float y) const {
  const int next = NextLocked(items);
  const auto visible = [&](int k) {
    const int c = items[size_t(k)].Content;
    return c < 0 || Unlocked(c) || k == next;
  };
  int n = 0;
  for (int k = 0; k < int(items.size()); ++k) n += visible(k) ? 1 : 0;
  const DockGrid grid = DockGrid::For(n, vw, y);
  const float t = float(Time::RealNow());
  const float s = grid.Icon, e = grid.Cell;
  GuiStyle caption = _look._sTool;
  caption.Alignment = TextAnchor::MiddleCenter;
  caption.FontSize = 32;

  int slot = 0;
  for (int k = 0; k < int(items.size()); ++k) {
    if (!visible(k)) continue;
    const DockItem& d = items[size_t(k)];
    const bool locked = k == next;
    const Vec2 cell = grid.CellAt(slot++);
    const bool dot = !locked && DockDot(d);
    const float b = dot ? 6 * std::fabs(std::sin(4 * t)) : 0;
    const Rect icon(cell.x + 11, cell.y - b, s, s);
    const std::string badge = locked ? std::string() : DockBadge(d);

    const float textW = badge.empty() ? 0 : BadgeTextWidth(badge);
    if (const SpritePtr sp = DockIcon(d.Icon)) {
      const DockPieces parts = DockPieces::For(icon, 1, textW, e - 4);
      const Color before = Gui::GetColor();
      Gui::SetColor(locked ? LockTint : Color::White());
      Gui::DrawSprite(parts.Picture, *sp, true);
      Gui::SetColor(before);
    } else {
      const Color col = Contents[size_t(std::max(0, d.Content))].Col;
      const Color fill = Darken(col, locked);
      Cell(icon, fill, 3);
      DrawDockPictogram(d.Icon, DockPieces::For(icon, 0.72f, textW, e - 4).Picture, fill,
                        locked ? Color(LockTint.r, LockTint.g, LockTint.b, 1) : Color::White());
    }

    const Rect capRect(cell.x - 6, cell.y + s - 6, e + 12, 40);
    if (locked) {
      const std::string where = UnlockShort(Contents[size_t(d.Content)].Unlock);
      CaptionPlate(capRect, where, caption);
      Outlined(capRect, where, caption, Color(1, 1, 1, 0.8f), 2);
      continue;
    }
    CaptionPlate(capRect, d.Label, caption);
    Outlined(capRect, d.Label, caption, Color::White(), 2);
    if (!badge.empty()) {
      const Rect br = DockPieces::For(icon, 0.72f, textW, e - 4).Badge;
      Cell(br, BadgeFill, 2);
      Label(br, badge, NoWrap(), BadgeInk, 20);
    }
    if (dot) Dot(icon);
    if (Gui::Button(Rect(cell.x, cell.y - 8, e, s + 36))) OpenDock(d);
  }
}

void Game::CaptionPlate(Rect cap, std::string_view text, GuiStyle& st) const {
  // A soft dark plate under a caption, as wide as its text, so it reads over any floor
  // and nothing of the world joins its letters.
  const float w = std::min(cap.w - 12, Gui::CalcSize(st, text).x + 18);
  const float h = cap.h - 2;
  Round(Rect(cap.x + cap.w / 2 - w / 2, cap.y + 1, w, h), Color(0.12f, 0.09f, 0.07f, 0.62f), h / 2);
}

float Game::BadgeTextWidth(std::string_view text) const {
  GuiStyle& st = NoWrap();
  st.FontSize = FloorUnits;
  return Gui::CalcSize(st, text).x;
}

void Game::DrawTopDock() const {
  const std::vector<DockItem>& items = TopDock();
  const int next = NextLocked(items);
  const float t = float(Time::RealNow());
  GuiStyle caption = _look._sTool;
  caption.Alignment = TextAnchor::MiddleCenter;
  caption.FontSize = FloorUnits;

  float x = 14;
  for (int k = 0; k < int(items.size()); ++k) {
    const DockItem& d = items[size_t(k)];
    const bool locked = k == next;
    if (!locked && !(d.Content < 0 || Unlocked(d.Content))) continue;
    const bool dot = !locked && DockDot(d);
    const float b = dot ? 5 * std::fabs(std::sin(4 * t)) : 0;
    const Rect icon(x + 8, 160 - b, 84, 84);

    const std::string badge = locked ? std::string() : DockBadge(d);
    const float textW = badge.empty() ? 0 : BadgeTextWidth(badge);
    // With a badge the button reaches up to the top bar, so the picture keeps more of
    // its size above the badge.
    const Rect square = badge.empty() ? icon : Rect(icon.x, icon.y - 7, icon.w, icon.h + 7);
    if (const SpritePtr sp = DockIcon(d.Icon)) {
      const DockPieces parts = DockPieces::For(square, 1, textW, 96);
      const Color before = Gui::GetColor();
      Gui::SetColor(locked ? LockTint : Color::White());
      Gui::DrawSprite(parts.Picture, *sp, true);
      Gui::SetColor(before);
    } else {
      // No picture: a round badge in the feature's colour with its pictogram, a
      // little smaller than the slot so the top dock stays light over the room.
      const Rect disc = DockPieces::For(square, 72.f / 84, textW, 96).Picture;
      const float k = disc.w / 72;  // the disc's size against its usual 72 units
      const Color fill = Darken(Contents[size_t(std::max(0, d.Content))].Col, locked);
      const Color tint = locked ? Color(LockTint.r, LockTint.g, LockTint.b, 1) : Color::White();
      const Color before = Gui::GetColor();
      Gui::SetColor(UiInk);
      Gui::DrawSprite(disc, *Art::Circle(), false);
      Gui::SetColor(fill);
      Gui::DrawSprite(Rect(disc.x + 3.5f * k, disc.y + 3.5f * k, 65 * k, 65 * k), *Art::Circle(), false);
      Gui::SetColor(before);
      DrawDockPictogram(d.Icon, Rect(disc.x + 13 * k, disc.y + 13 * k, 46 * k, 46 * k), fill, tint);
    }

    const Rect capRect(x - 4, 238, 108, 32);
    if (locked) {
      const std::string where = UnlockShort(Contents[size_t(d.Content)].Unlock);
      CaptionPlate(capRect, where, caption);
      Outlined(capRect, where, caption, Color(1, 1, 1, 0.8f), 2);
    } else {
      CaptionPlate(capRect, d.Label, caption);
      Outlined(capRect, d.Label, caption, Color::White(), 2);
      if (!badge.empty()) {
        // Under the disc, clear of the caption below.
        const Rect br = DockPieces::For(square, 72.f / 84, textW, 96).Badge;
        Cell(br, BadgeFill, 2);
        Label(br, badge, NoWrap(), BadgeInk, 20);
      }
      if (dot) Dot(icon);
      if (Gui::Button(Rect(x, 160, 100, 110))) OpenDock(d);
    }
    x += 100;
  }
}

int Game::NextLocked(const std::vector<DockItem>& items) const {
  int best = -1, bestStage = 0;
  for (int k = 0; k < int(items.size()); ++k) {
    const int c = items[size_t(k)].Content;
    if (c < 0 || c >= int(Contents.size()) || Unlocked(c)) continue;
    const int at = Contents[size_t(c)].Unlock;
    // Strictly lower only: on a tie the earlier entry stays.
    if (best < 0 || at < bestStage) {
      best = k;
      bestStage = at;
    }
  }
  return best;
}

bool Game::DockDot(const DockItem& d) const {
  const int c = d.Content;
  if (!DockOpens(c)) return false;
  // Announced in this run, and its entry not opened since.
  const bool fresh = c >= 0 && c < 31 && ((_ui._newContent & ~_ui._dockOpened) >> c & 1) != 0;
  switch (c) {
    case -1: return BagAlert();
    case 2: return SeedsIfPrestige() > 0 || fresh;
    case 5: return _pets._snacks >= 30 || fresh;
    case 6: return TrainTicketsToday() > 0 && fresh;
    // Yesterday's finished missions are no reason for a dot.
    case 7: return !DiaryStale() && AnyMissionReady();
    case 9: return _economy._gems >= 50 && fresh;
    case 10: return DefendTicketsToday() > 0 && fresh;
    case 11: return SupplyReady();
    default: return fresh;
  }
}

std::string Game::DockBadge(const DockItem& d) const {
  char text[32];
  switch (d.Content) {
    case 0:
      if (!AnyBuff()) return {};
      if (AllBuffs()) return "x3";
      return Clock(*std::max_element(_economy._buffT.begin(), _economy._buffT.end()));
    case 1: std::snprintf(text, sizeof text, "Lv%d", _bossState._bossLv); return text;
    case 3: return _economy._autoUpT > 0 ? Clock(_economy._autoUpT) : std::string();
    case 6:
      std::snprintf(text, sizeof text, "%d/%d", TrainTicketsToday(), 2);
      return text;
    case 8:
      std::snprintf(text, sizeof text, "Lv%d", _forestState._forestLv);
      return text;
    case 10: std::snprintf(text, sizeof text, "Lv%d", _defence._defendLv); return text;
    default: return {};
  }
}

void Game::OpenDock(const DockItem& d) const {
  const int c = d.Content;
  // The showcase lends the squad its tools: a bag opened now could swap one of them
  // into the player's own items.
  if (!DockOpens(c) || PopupOpenExceptBag() || (c < 0 && _showcaseState._showcase)) return;
  if (c < 0) {
    _ui._bagOpen = true;
    _ui._pick = -1;
    return;
  }
  if (c < 31) _ui._dockOpened |= 1 << c;
  switch (c) {
    case 0: _ui._sirenOpen = true; break;
    case 1: _ui._bossMenu = true; break;
    case 2: _ui._metaOpen = true; break;
    case 3: Raise({CommandKind::AutoUpgrade}); break;
    case 4: _ui._skinOpen = true; break;
    case 5:
      _ui._gearOpen = true;
      _ui._gearKind = 0;
      break;
    case 6: _ui._trainMenu = true; break;
    case 7: _ui._misOpen = true; break;
    case 8: _ui._forestMenu = true; break;
    case 9:
      _ui._gearOpen = true;
      _ui._gearKind = 1;
      break;
    case 10: _ui._defendMenu = true; break;
    case 11: _ui._supplyOpen = true; break;
    default: return;
  }
  if (_sfx) _sfx->PlayInterface(Sfx::Buy, 0.45f, 1.35f);
}


bool Game::DockOpens(int content) const {
  // An entry opens once the climb has unlocked it, and then only when its feature is
  // in the game: one switch per feature, by content number (-1 the tool bag), each
  // turned true in the change that brings its panel or its action.
  if (content >= 0 && !Unlocked(content)) return false;
  switch (content) {
    case -1: return true;   // tool bag
    case 0: return true;    // siren
    case 1: return true;    // roof boss
    case 2: return true;    // prestige

    case 3: return true;    // auto-upgrade
    case 4: return true;    // wardrobe

    case 5: return true;    // fairies
    case 9: return true;    // rides

    case 6: return true;    // training ground
    case 8: return true;    // forest

    case 7: return true;    // mission diary
    case 11: return true;   // supply crate

    case 10: return true;   // supply defence
    default: return false;
  }
}

void Game::DrawCamButton(float vw, float y) const {
  const float xc = vw - 180;
  GuiStyle& st = NoWrap();

  // Greyed while sleeping cannot start (a side mission, a prestige, the loading screen).
  const bool canSleep = CanSleep();
  const Rect sleep(xc - 140, 306, 62, 62);
  if (const SpritePtr sp = DockIcon("sleep")) {
    const Color before = Gui::GetColor();
    if (!canSleep) Gui::SetColor(Color(0.55f, 0.55f, 0.55f, 0.7f) * before);
    Gui::DrawSprite(sleep, *sp, true);
    Gui::SetColor(before);
  } else {
    Cell(sleep, canSleep ? Color(0.2f, 0.25f, 0.45f, 1) : RefusedFill, 4);
    Label(sleep, "절전", st, canSleep ? Color::White() : RefusedInk, 26);
  }
  if (Gui::Button(sleep) && canSleep) Raise({CommandKind::Sleep});

  // The music setting as the sound panel shows it: on unless muted, whether or not the
  // build has a music file.
  const bool muted = !_sfx || (_sfx->BgmVoice() && !_sfx->BgmOn());
  const bool music = !muted && _sfx->BgmVol() > 0.01f;
  const Rect sound(xc - 70, 312, 60, 52);
  Cell(sound, music ? SandFill : Color(0.55f, 0.5f, 0.48f, 0.92f), 3);
  Label(sound, music ? "소리" : "끔", st, UiInk, 26);
  if (Gui::Button(sound) && !PopupOpen()) _ui._soundOpen = true;

  const Rect cam(xc, 312, 160, 52);
  const bool one = _display._camFollow >= 0 && _display._camFollow < int(Palette::Helmets.size());
  Cell(cam, one ? Palette::Helmets[size_t(_display._camFollow)] : SandFill, 3);
  if (one) {
    char text[32];
    std::snprintf(text, sizeof text, "시점 %d번", _display._camFollow + 1);
    Label(cam, text, st, Color::White(), 22);
  } else {
    Label(cam, "시점 모두", st, UiInk, 22);
  }
  // The next duck, and from the last one back to the whole squad.
  const int next = _display._camFollow + 1 < int(_squadState._squad.size()) ? _display._camFollow + 1 : -1;
  if (Gui::Button(cam)) Raise({CommandKind::CamFollow, next});
}

}  // namespace sb
