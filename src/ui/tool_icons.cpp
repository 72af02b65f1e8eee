// The tool pictograms: a cup, an extinguisher, a water gun, a balloon, a coiled hose,
// a cannon, a foam can, a sprinkler, a mortar and a drone. Like the dock's pictograms
// each figure is drawn twice with the same calls, first every piece a little larger in
// dark ink, then in its colours, so it reads as one sticker. Coordinates are 0..100.
#include "ui/tool_icons.h"

#include <algorithm>
#include <cmath>

#include "platform/gui.h"
#include "presentation/art.h"

namespace sb {

namespace {

constexpr Color Ink{0.24f, 0.18f, 0.14f, 1};
constexpr Color Red{0.93f, 0.27f, 0.22f, 1};
constexpr Color Steel{0.7f, 0.74f, 0.8f, 1};
constexpr Color Dark{0.36f, 0.36f, 0.4f, 1};
constexpr Color Cream{1, 0.96f, 0.87f, 1};
constexpr Color Water{0.5f, 0.8f, 1, 1};
constexpr Color Wood{0.78f, 0.55f, 0.32f, 1};
constexpr Color White{1, 1, 1, 1};

struct Pen {
  Rect r;
  Color tint;
  bool outline = true;
  static constexpr float O = 4;  // ink rim in pictogram units

  float K() const { return r.w / 100; }
  Rect Map(float x, float y, float w, float h) const { return {r.x + x * K(), r.y + y * K(), w * K(), h * K()}; }
  void Sprite(const SpritePtr& s, Rect q, Color c, Rect uv = {0, 0, 1, 1}) const {
    Gui::SetColor(c * tint);
    Gui::DrawTextureWithTexCoords(q, s->Tex.get(), uv);
  }
  void Disc(float cx, float cy, float d, Color c) const {
    const float e = outline ? d + 2 * O : d;
    Sprite(Art::Circle(), Map(cx - e / 2, cy - e / 2, e, e), outline ? Ink : c);
  }
  // An ellipse in the box (x, y, w, h).
  void Oval(float x, float y, float w, float h, Color c) const {
    const float o = outline ? O : 0;
    Sprite(Art::Circle(), Map(x - o, y - o, w + 2 * o, h + 2 * o), outline ? Ink : c);
  }
  void Ring(float cx, float cy, float d, Color c) const {
    if (outline) return;  // a ring carries its own edge
    Sprite(Art::Ring(), Map(cx - d / 2, cy - d / 2, d, d), c);
  }
  // A rounded box: a box with a disc at each end of its long side's caps.
  void Box(float x, float y, float w, float h, Color c, float rad = 0) const {
    const float o = outline ? O : 0;
    x -= o, y -= o, w += 2 * o, h += 2 * o;
    rad = std::min(rad + (rad > 0 ? o : 0), 0.5f * std::min(w, h));
    const Color col = outline ? Ink : c;
    Gui::SetColor(col * tint);
    if (rad <= 0.5f) {
      Gui::DrawTexture(Map(x, y, w, h), nullptr);
      return;
    }
    Gui::DrawTexture(Map(x + rad, y, w - 2 * rad, h), nullptr);
    Gui::DrawTexture(Map(x, y + rad, w, h - 2 * rad), nullptr);
    const float d = 2 * rad;
    for (auto [cx, cy] : {std::pair{x, y}, {x + w - d, y}, {x, y + h - d}, {x + w - d, y + h - d}})
      Sprite(Art::Circle(), Map(cx, cy, d, d), col);
  }
  void Tri(float x, float y, float w, float h, Color c, bool down = false) const {
    const float o = outline ? O : 0;
    Sprite(Art::Triangle(), Map(x - o, y - o, w + 2 * o, h + 2 * o), outline ? Ink : c,
           down ? Rect(0, 1, 1, -1) : Rect(0, 0, 1, 1));
  }
};

void Figure(const Pen& p, Tool t, Color a) {
  switch (t) {
    case Tool::Cup:
      p.Box(26, 34, 44, 50, Cream, 10);
      p.Ring(77, 58, 26, Dark);  // the handle
      p.Oval(30, 32, 36, 10, Water);
      break;
    case Tool::Extinguisher:
      p.Box(42, 14, 16, 16, Dark, 3);
      p.Box(56, 18, 26, 8, Dark, 4);
      p.Box(32, 26, 36, 64, Red, 16);
      p.Box(32, 52, 36, 12, a, 2);
      break;
    case Tool::WaterGun:
      p.Box(46, 50, 18, 34, a, 6);
      p.Box(14, 40, 68, 18, a, 8);
      p.Disc(36, 30, 28, Water);
      p.Box(80, 44, 10, 10, Dark, 3);
      break;
    case Tool::Balloon:
      p.Box(49, 74, 3, 20, Ink);
      p.Tri(43, 66, 14, 12, a, true);
      p.Oval(22, 12, 56, 60, a);
      p.Oval(34, 22, 14, 18, White.WithAlpha(p.outline ? 1 : 0.55f));
      break;
    case Tool::Hose:
      p.Disc(44, 48, 64, a);
      p.Ring(44, 48, 46, Dark);
      p.Ring(44, 48, 26, Dark);
      p.Box(62, 66, 28, 12, Steel, 5);
      break;
    case Tool::Cannon:
      p.Box(16, 30, 66, 26, Steel, 12);
      p.Box(76, 26, 12, 34, a, 5);
      p.Disc(40, 66, 34, Wood);
      p.Disc(40, 66, 12, Dark);
      break;
    case Tool::Foam:
      p.Box(28, 34, 38, 56, a, 12);
      p.Box(34, 20, 26, 16, Steel, 5);
      p.Box(28, 54, 38, 12, White);
      p.Disc(76, 30, 18, White);
      p.Disc(84, 50, 13, White);
      p.Disc(72, 62, 10, White);
      break;
    case Tool::Sprinkler:
      p.Box(42, 58, 16, 32, Steel, 4);
      p.Box(26, 84, 48, 10, Dark, 4);
      p.Disc(50, 48, 30, a);
      for (int k = 0; k < 5; ++k) {
        const float ang = 3.14159f * (0.1f + 0.2f * float(k));
        p.Disc(50 - 38 * std::cos(ang), 44 - 30 * std::sin(ang), 11, Water);
      }
      break;
    case Tool::Mortar:
      p.Box(20, 74, 60, 16, Dark, 6);
      p.Box(34, 18, 32, 60, Steel, 8);
      p.Box(34, 34, 32, 10, a);
      p.Oval(36, 14, 28, 10, Dark);
      break;
    case Tool::Drone:
      p.Box(12, 40, 76, 7, Dark, 3);
      p.Oval(2, 30, 36, 10, Steel);
      p.Oval(62, 30, 36, 10, Steel);
      p.Box(30, 42, 40, 24, a, 10);
      p.Disc(50, 72, 12, Dark);
      break;
    default: break;
  }
}

}  // namespace

void DrawToolPictogram(Tool t, Rect r, Color accent, Color tint) {
  // Square and centred in r, whatever its shape.
  const float side = std::min(r.w, r.h);
  Pen pen{Rect(r.x + (r.w - side) / 2, r.y + (r.h - side) / 2, side, side), tint};
  const Color before = Gui::GetColor();
  pen.tint = tint * before;
  pen.outline = true;
  Figure(pen, t, accent);
  pen.outline = false;
  Figure(pen, t, accent);
  Gui::SetColor(before);
}

}  // namespace sb
