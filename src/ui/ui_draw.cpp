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
  return m;
}

void Game::ScaleAround(Vec2 pivot, float k) {
  const Xform2 base{{0, _insetPx}, _uiScale};
  const Vec2 p{pivot.x * _uiScale, pivot.y * _uiScale + _insetPx};
  Gui::SetMatrix(Xform2{p + (base.Offset - p) * k, _uiScale * k});
}

Vec2 Game::ToGui(Vec3 world, float scale) const {
  if (!_cam || scale <= 0) return {};
  const Vec3 s = _cam->WorldToScreenPoint(world);
  return {s.x / scale, (float(Screen::Height()) - s.y - _insetPx) / scale};
}

Vec3 Game::CoinUiWorld() const {
  if (!_cam) return {};
  const CanvasMap m = MapCanvas(Screen::Width(), Screen::Height(), Screen::SafeArea());
  const float w = float(Screen::Width()), h = float(Screen::Height());
  const Vec3 screen{w - 266 * m.Scale, h - (200 * m.Scale + m.InsetPx), 10};
  Vec3 p = _cam->ScreenToWorldPoint(screen);
  p.z = 0;
  return p;
}

void Game::Box(Rect r, Color c) {
  const Color before = Gui::GetColor();
  Gui::SetColor(c);
  Gui::DrawTexture(r, nullptr);
  Gui::SetColor(before);
}

void Game::Round(Rect r, Color c, float rad) {
  if (rad < 1 || r.w < 2 * rad || r.h < 2 * rad) {
    Box(r, c);
    return;
  }
  // Opaque pieces overlap by a unit, and at least a pixel on small screens, to hide
  // seams; see-through ones must tile exactly, or the overlaps would show as darker lines.
  const float o = c.a >= 0.999f ? std::max(1.f, 1 / Gui::Matrix().Scale) : 0.f;
  Box(Rect(r.x + rad - o, r.y, r.w - 2 * rad + 2 * o, r.h), c);
  Box(Rect(r.x, r.y + rad - o, rad, r.h - 2 * rad + 2 * o), c);
  Box(Rect(r.x + r.w - rad, r.y + rad - o, rad, r.h - 2 * rad + 2 * o), c);
  // The corners are the four quarters of the circle texture (uv from the bottom left).
  const Texture* disc = Art::Circle()->Tex.get();
  const Color before = Gui::GetColor();
  Gui::SetColor(c * before);
  Gui::DrawTextureWithTexCoords(Rect(r.x, r.y, rad, rad), disc, Rect(0, 0.5f, 0.5f, 0.5f));
  Gui::DrawTextureWithTexCoords(Rect(r.x + r.w - rad, r.y, rad, rad), disc, Rect(0.5f, 0.5f, 0.5f, 0.5f));
  Gui::DrawTextureWithTexCoords(Rect(r.x, r.y + r.h - rad, rad, rad), disc, Rect(0, 0, 0.5f, 0.5f));
  Gui::DrawTextureWithTexCoords(Rect(r.x + r.w - rad, r.y + r.h - rad, rad, rad), disc, Rect(0.5f, 0, 0.5f, 0.5f));
  Gui::SetColor(before);
}

void Game::Cell(Rect r, Color fill, float border) {
  const float rad = std::min(16.f, 0.3f * std::min(r.w, r.h));
  Round(r, UiInk, rad);
  const float b = std::min(border, 3.5f);
  Round(Rect(r.x + b, r.y + b, r.w - 2 * b, r.h - 2 * b), fill, std::max(0.f, rad - b));
}

void Game::Dot(Rect r) {
  const Color before = Gui::GetColor();
  Gui::SetColor(Color(0.95f, 0.25f, 0.22f, 1));
  Gui::DrawSprite(Rect(r.x + r.w - 26, r.y - 8, 34, 34), *Art::Circle(), false);
  // A small highlight so the dot reads as a badge, not a stain.
  Gui::SetColor(Color(1, 1, 1, 0.45f));
  Gui::DrawSprite(Rect(r.x + r.w - 19, r.y - 3, 11, 9), *Art::Circle(), false);
  Gui::SetColor(before);
}

void Game::Icon(Rect r, std::string_view slot, Color fallback) {
  const Color before = Gui::GetColor();
  const SpritePtr sp = Art::Load(slot);
  Gui::SetColor(sp ? before : fallback * before);
  Gui::DrawSprite(r, sp ? *sp : *Art::Circle(), true);
  Gui::SetColor(before);
}

void Game::DrawGlyphs(Vec2 center, std::string_view t, float h, Color tint, bool crit) {
  // Two walks: the advance first, so the number is centred, then the drawing.
  float total = 0;
  for (size_t i = 0; i < t.size();) {
    const SpritePtr g = Art::Glyph(Utf8Next(t, i), crit);
    if (g && g->Region.h > 0) total += 0.86f * g->Region.w * h / g->Region.h;
  }
  const Color before = Gui::GetColor();
  Gui::SetColor(tint * before);
  float x = center.x - total / 2;
  for (size_t i = 0; i < t.size();) {
    const SpritePtr g = Art::Glyph(Utf8Next(t, i), crit);
    if (!g || g->Region.h <= 0) continue;
    const float w = g->Region.w * h / g->Region.h;
    Gui::DrawSprite(Rect(x - 0.07f * w, center.y - h / 2, w, h), *g, false);
    x += 0.86f * w;
  }
  Gui::SetColor(before);
}

}  // namespace sb
