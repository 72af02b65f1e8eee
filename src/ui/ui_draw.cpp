// Interface drawing helpers: the canvas mapping, boxes, rounded cells, dots, icons,
// glyph numbers and the world-to-canvas projection.
//
// The canvas is 1920 units tall below the phone's notch; its width follows the
// screen, so every panel lays out against `vw` and stays readable on any aspect.
#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "platform/screen.h"
#include "platform/utf8.h"
#include "presentation/art.h"
#include "ui/text_probe.h"

namespace sb {

Game::CanvasMap Game::MapCanvas(int screenW, int screenH, Rect safe) {
  CanvasMap m;
  const float w = float(std::max(1, screenW)), h = float(std::max(1, screenH));
  // The safe area is reported from the bottom edge; the top inset is what lies above it.
  float inset = h - (safe.y + safe.h);
  if (!std::isfinite(inset)) inset = 0;
  m.InsetPx = std::clamp(inset, 0.f, 0.08f * h);
  m.Scale = (h - m.InsetPx) / CanvasH;
  m.Vw = w / m.Scale;
  if (w > h) {
    m.Wide = true;
    m.Scale = std::max(m.Scale, MinTextPx / MinFontUnits);
    m.Vw = std::min(PortraitVw, w / m.Scale);
    m.X = std::max(0.f, (w - m.Vw * m.Scale) / 2);
    m.LowShift = std::min(0.f, h - m.InsetPx - CanvasH * m.Scale);
  }
  return m;
}

void Game::UseCanvas(const Xform2& m) const {
  _look._base = m;
  Gui::SetMatrix(m);
}

Rect Game::ScreenRect() const {
  const Vec2 a = _look._base.Inverse({0, 0});
  const Vec2 b = _look._base.Inverse({float(Screen::Width()), float(Screen::Height())});
  return Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

void Game::ScaleAround(Vec2 pivot, float k) const {
  const Vec2 p = _look._base.Apply(pivot);
  Gui::SetMatrix(Xform2{p + (_look._base.Offset - p) * k, _look._base.Scale * k});
}

Vec2 Game::ToGui(Vec3 world, float scale) const {
  if (!_cam || scale <= 0) return {};
  const Vec3 s = _cam->WorldToScreenPoint(world);
  const Xform2 up = _look._map.Upper();
  return {(s.x - up.Offset.x) / scale, (float(Screen::Height()) - s.y - up.Offset.y) / scale};
}

Vec3 Game::CoinUiWorld() const {
  if (!_cam) return {};
  const CanvasMap m = MapCanvas(Screen::Width(), Screen::Height(), Screen::SafeArea());
  const Vec2 px = m.Upper().Apply(Vec2(m.Vw - 266, 200));
  // Through the view of the camera size, worked out as the camera works it out: the
  // coins' flight, and so the moment they are credited, is the same however the screen
  // frames the room.
  const Vec3 s{px.x, float(Screen::Height()) - px.y, 10};
  const Vec3 c = _display._ruleCam;
  const float k = float(Screen::Height()) / (2 * std::max(RuleViewSize(), 1e-6f));
  return {(s.x - float(Screen::Width()) * 0.5f) / k + c.x, (s.y - float(Screen::Height()) * 0.5f) / k + c.y, 0};
}

void Game::Box(Rect r, Color c) const {
  const Color before = Gui::GetColor();
  Gui::SetColor(c);
  Gui::DrawTexture(r, nullptr);
  Gui::SetColor(before);
}

void Game::Round(Rect r, Color c, float rad) const {
  if (rad < 1 || r.w < 2 * rad || r.h < 2 * rad) {
    Box(r, c);
    return;
  }
  // The seven pieces meet on whole screen pixels and each covers exactly its pixels,
  // whether the rasteriser samples pixel centres or truncates the position and the
  // size apart (each piece starts 0.2 px and ends 0.45 px past its pixel line, so
  // float error never tips either over): no gap where the ink below shows through and
  // no double-painted line where a see-through fill would darken.
  const Xform2 m = Gui::Matrix();
  const auto px = [&](float v, float o) { return std::round(v * m.Scale + o); };
  const float ox = m.Offset.x, oy = m.Offset.y;
  const float X[4] = {px(r.x, ox), px(r.x + rad, ox), px(r.XMax() - rad, ox), px(r.XMax(), ox)};
  const float Y[4] = {px(r.y, oy), px(r.y + rad, oy), px(r.YMax() - rad, oy), px(r.YMax(), oy)};
  const auto piece = [&](int i0, int i1, int j0, int j1) {
    const float x0 = (X[i0] + 0.2f - ox) / m.Scale, x1 = (X[i1] + 0.45f - ox) / m.Scale;
    const float y0 = (Y[j0] + 0.2f - oy) / m.Scale, y1 = (Y[j1] + 0.45f - oy) / m.Scale;
    return Rect(x0, y0, x1 - x0, y1 - y0);
  };
  Box(piece(1, 2, 0, 3), c);
  Box(piece(0, 1, 1, 2), c);
  Box(piece(2, 3, 1, 2), c);
  // The corners are the four quarters of the circle texture (uv from the bottom left).
  const Texture* disc = Art::Circle()->Tex.get();
  const Color before = Gui::GetColor();
  Gui::SetColor(c * before);
  Gui::DrawTextureWithTexCoords(piece(0, 1, 0, 1), disc, Rect(0, 0.5f, 0.5f, 0.5f));
  Gui::DrawTextureWithTexCoords(piece(2, 3, 0, 1), disc, Rect(0.5f, 0.5f, 0.5f, 0.5f));
  Gui::DrawTextureWithTexCoords(piece(0, 1, 2, 3), disc, Rect(0, 0, 0.5f, 0.5f));
  Gui::DrawTextureWithTexCoords(piece(2, 3, 2, 3), disc, Rect(0.5f, 0, 0.5f, 0.5f));
  Gui::SetColor(before);
}

void Game::Cell(Rect r, Color fill, float border) const {
  const float rad = std::min(16.f, 0.3f * std::min(r.w, r.h));
  Round(r, UiInk, rad);
  const float b = std::min(border, 3.5f);
  Round(Rect(r.x + b, r.y + b, r.w - 2 * b, r.h - 2 * b), fill, std::max(0.f, rad - b));
}

void Game::Dot(Rect r) const {
  const Color before = Gui::GetColor();
  Gui::SetColor(Color(0.95f, 0.25f, 0.22f, 1));
  Gui::DrawSprite(Rect(r.x + r.w - 26, r.y - 8, 34, 34), *Art::Circle(), false);
  // A small highlight so the dot reads as a badge, not a stain.
  Gui::SetColor(Color(1, 1, 1, 0.45f));
  Gui::DrawSprite(Rect(r.x + r.w - 19, r.y - 3, 11, 9), *Art::Circle(), false);
  Gui::SetColor(before);
}

void Game::Icon(Rect r, std::string_view slot, Color fallback) const {
  const Color before = Gui::GetColor();
  const SpritePtr sp = Art::Load(slot);
  if (!sp)
    for (size_t k = 0; k < IconArt.size(); ++k)
      if (IconArt[k] == slot) {
        TokenShape(int(k), r, before.a);
        return;
      }
  Gui::SetColor(sp ? before : fallback * before);
  Gui::DrawSprite(r, sp ? *sp : *Art::Circle(), true);
  Gui::SetColor(before);
}

void Game::DrawGlyphs(Vec2 center, std::string_view t, float h, Color tint, bool crit) const {
  // Two walks: the advance first, so the number is centred, then the drawing.
  float total = 0;
  for (size_t i = 0; i < t.size();) {
    const SpritePtr g = Art::Glyph(Utf8Next(t, i), crit);
    if (g && g->Region.h > 0) total += 0.86f * g->Region.w * h / g->Region.h;
  }
  const Color before = Gui::GetColor();
  Gui::SetColor(tint * before);
  float x = center.x - total / 2;
  const size_t first = Gui::DrawList().Quads().size();
  for (size_t i = 0; i < t.size();) {
    const SpritePtr g = Art::Glyph(Utf8Next(t, i), crit);
    if (!g || g->Region.h <= 0) continue;
    const float w = g->Region.w * h / g->Region.h;
    Gui::DrawSprite(Rect(x - 0.07f * w, center.y - h / 2, w, h), *g, false);
    x += 0.86f * w;
  }
  TextProbe::Note(first, t, h);
  Gui::SetColor(before);
}

}  // namespace sb
