// The dock's pictograms: a toolbox, a fire truck, a water fairy, a swim ring, a big
// flame, a target, a burning tree, a shielded supply crate, a siren, an upgrade arrow,
// a log book, a helmet and a gift crate, each drawn from discs, boxes and triangles;
// and the marks of what a piece of gear raises: power, spray, egg coins and speed.
//
// A pictogram is a few groups of pieces. Each group is drawn twice with the same calls:
// first every piece a little larger in dark ink, then every piece in its colour, so
// the group reads as one sticker-like figure whose rim matches the ink rim of the
// interface's cells. Details (eyes, stripes, rungs) go on top without a rim.
// Coordinates are 0..100 across the square.
#include <cmath>
#include <string_view>

#include "platform/gui.h"
#include "presentation/art.h"
#include "ui/dock_icons.h"

namespace sb {

namespace {

constexpr Color Ink{0.24f, 0.18f, 0.14f, 1};
constexpr Color Red{0.93f, 0.27f, 0.22f, 1};
constexpr Color DarkRed{0.7f, 0.16f, 0.13f, 1};
constexpr Color Yellow{1, 0.84f, 0.3f, 1};
constexpr Color Orange{1, 0.6f, 0.16f, 1};
constexpr Color Flame{1, 0.9f, 0.38f, 1};
constexpr Color Cream{1, 0.96f, 0.87f, 1};
constexpr Color White{1, 1, 1, 1};
constexpr Color Steel{0.66f, 0.7f, 0.76f, 1};
constexpr Color Tyre{0.27f, 0.25f, 0.27f, 1};
constexpr Color Glass{0.74f, 0.92f, 1, 1};
constexpr Color Drop{0.58f, 0.86f, 1, 1};
constexpr Color Leaf{0.17f, 0.47f, 0.23f, 1};
constexpr Color Bark{0.56f, 0.35f, 0.2f, 1};
constexpr Color Wood{0.88f, 0.64f, 0.38f, 1};
constexpr Color Blue{0.3f, 0.55f, 0.95f, 1};
constexpr Color SkyBlue{0.48f, 0.72f, 1, 1};
constexpr Color Spine{0.62f, 0.3f, 0.18f, 1};
constexpr Color Blush{1, 0.55f, 0.6f, 0.7f};

// Draws the pieces of one pictogram in one of the two passes.
struct Pen {
  Rect r;
  Color bg, tint;
  bool outline = true;
  static constexpr float O = 3.5f;  // outline width in pictogram units

  float K() const { return r.w / 100; }
  Rect Map(float x, float y, float w, float h) const { return {r.x + x * K(), r.y + y * K(), w * K(), h * K()}; }

  void Sprite(const SpritePtr& s, Rect q, Color c, Rect uv = {0, 0, 1, 1}) const {
    Gui::SetColor(c * tint);
    Gui::DrawTextureWithTexCoords(q, s->Tex.get(), uv);
  }
  void Quad(Rect q, Color c) const {
    Gui::SetColor(c * tint);
    Gui::DrawTexture(q, nullptr);
  }
  // A rounded rectangle from three boxes and four corner discs, in mapped units.
  void Rounded(Rect q, float rad, Color c) const {
    rad = std::fmin(rad, 0.5f * std::fmin(q.w, q.h));
    if (rad < 0.5f) {
      Quad(q, c);
      return;
    }
    // Half-unit overlaps, so no pixel seam opens between the pieces.
    constexpr float L = 0.5f;
    Quad(Rect(q.x + rad - L, q.y, q.w - 2 * rad + 2 * L, q.h), c);
    Quad(Rect(q.x, q.y + rad - L, rad + L, q.h - 2 * rad + 2 * L), c);
    Quad(Rect(q.x + q.w - rad - L, q.y + rad - L, rad + L, q.h - 2 * rad + 2 * L), c);
    const float d = 2 * rad;
    const SpritePtr& disc = Art::Circle();
    Sprite(disc, Rect(q.x, q.y, d, d), c);
    Sprite(disc, Rect(q.x + q.w - d, q.y, d, d), c);
    Sprite(disc, Rect(q.x, q.y + q.h - d, d, d), c);
    Sprite(disc, Rect(q.x + q.w - d, q.y + q.h - d, d, d), c);
  }

  // Outlined pieces.
  void Disc(float cx, float cy, float d, Color c) const {
    const float e = outline ? d + 2 * O : d;
    Sprite(Art::Circle(), Map(cx - e / 2, cy - e / 2, e, e), outline ? Ink : c);
  }
  void Box(float x, float y, float w, float h, Color c) const {
    if (outline) Quad(Map(x - O, y - O, w + 2 * O, h + 2 * O), Ink);
    else Quad(Map(x, y, w, h), c);
  }
  void RBox(float x, float y, float w, float h, float rad, Color c) const {
    if (outline) Rounded(Map(x - O, y - O, w + 2 * O, h + 2 * O), (rad + O) * K(), Ink);
    else Rounded(Map(x, y, w, h), rad * K(), c);
  }
  // Flames and drops are a triangle on a disc: the triangle's base sits where its sides
  // touch the disc, so the sides run tangent into the round bottom without a shoulder.
  // An upright triangle in the box (x, y, w, h), apex at the top centre; down puts the
  // apex at the bottom. The outline grows it around its incentre, so the ink rim is
  // equally wide on all three sides.
  void Tri(float x, float y, float w, float h, Color c, bool down = false) const {
    const Rect uv = down ? Rect(0, 1, 1, -1) : Rect(0, 0, 1, 1);
    if (!outline) {
      Sprite(Art::Triangle(), Map(x, y, w, h), c, uv);
      return;
    }
    const float side = std::sqrt(0.25f * w * w + h * h);
    const float inr = w * h / (w + 2 * side);
    const float k = (inr + O) / inr;
    const float cx = x + w / 2, cy = down ? y + inr : y + h - inr;
    const float nw = w * k, nh = h * k;
    const float ny = down ? cy - inr * k : cy - (h - inr) * k;
    Sprite(Art::Triangle(), Map(cx - nw / 2, ny, nw, nh), Ink, uv);
  }
  // A hole through the figure, showing the cell behind it with an ink rim.
  void Hole(float x, float y, float w, float h, float rad) const {
    if (outline) return;
    Rounded(Map(x - O, y - O, w + 2 * O, h + 2 * O), (rad + O) * K(), Ink);
    Rounded(Map(x, y, w, h), rad * K(), bg);
  }
  // Covers part of the figure with the cell's colour (cuts a dome in half).
  void Erase(float x, float y, float w, float h) const {
    if (!outline) Quad(Map(x, y, w, h), bg);
  }

  // Details: no outline, drawn in the colour pass only.
  void DDisc(float cx, float cy, float d, Color c) const {
    if (!outline) Sprite(Art::Circle(), Map(cx - d / 2, cy - d / 2, d, d), c);
  }
  void DBox(float x, float y, float w, float h, Color c) const {
    if (!outline) Quad(Map(x, y, w, h), c);
  }
  void DRBox(float x, float y, float w, float h, float rad, Color c) const {
    if (!outline) Rounded(Map(x, y, w, h), rad * K(), c);
  }
  void DTri(float x, float y, float w, float h, Color c) const {
    if (!outline) Sprite(Art::Triangle(), Map(x, y, w, h), c);
  }
  void DStar(float cx, float cy, float d, Color c) const {
    if (!outline) Sprite(Art::Star(), Map(cx - d / 2, cy - d / 2, d, d), c);
  }

  // One group of pieces: their outlines first, then their colours, so the pieces of a
  // group merge into one outlined figure and a later group sits on top with its own rim.
  template <class F>
  void Group(F&& draw) const {
    Pen p = *this;
    p.outline = true;
    draw(p);
    p.outline = false;
    draw(p);
  }
};

void Toolbox(const Pen& p) {
  p.Group([](const Pen& q) {
    q.RBox(32, 14, 36, 28, 9, Steel);
    q.Hole(41, 22, 18, 22, 4);
  });
  p.Group([](const Pen& q) {
    q.RBox(12, 32, 76, 18, 9, Orange);
    q.RBox(12, 46, 76, 40, 9, Yellow);
    q.DBox(13, 45, 74, 3.5f, Ink);
    q.DBox(20, 60, 60, 3, Color(1, 1, 1, 0.45f));
  });
  p.Group([](const Pen& q) {
    q.RBox(42, 41, 16, 15, 4, Steel);
    q.DBox(47, 46, 6, 5, Ink);
  });
}

void Truck(const Pen& p) {
  p.Group([](const Pen& q) {
    q.Box(12, 20, 52, 7, Steel);
    q.RBox(8, 30, 58, 40, 6, Red);
    q.RBox(58, 40, 34, 30, 8, Red);
    for (int i = 0; i < 5; ++i) q.DBox(17 + 10 * float(i), 20, 3, 7, Ink);
    q.DRBox(66, 45, 19, 13, 3, Glass);
    q.DBox(8, 56, 84, 5, White);
    q.DBox(14, 36, 38, 4, Color(1, 1, 1, 0.35f));
  });
  for (float x : {27.f, 73.f})
    p.Group([x](const Pen& q) {
      q.Disc(x, 72, 24, Tyre);
      q.DDisc(x, 72, 10, Steel);
    });
}

void Fairy(const Pen& p) {
  p.Group([](const Pen& q) {
    const Color wing{0.9f, 0.97f, 1, 1};
    q.Disc(23, 45, 30, wing);
    q.Disc(77, 45, 30, wing);
    q.Disc(28, 68, 20, wing);
    q.Disc(72, 68, 20, wing);
  });
  p.Group([](const Pen& q) {
    q.Tri(28.7f, 10, 42.6f, 40.9f, Drop);
    q.Disc(50, 62, 48, Drop);
    q.DDisc(39, 49, 10, Color(1, 1, 1, 0.85f));
    q.DDisc(42, 63, 6.5f, Ink);
    q.DDisc(58, 63, 6.5f, Ink);
    q.DDisc(35, 71, 8, Blush);
    q.DDisc(65, 71, 8, Blush);
    q.DStar(80, 17, 24, White);
    q.DStar(18, 22, 14, White);
  });
}

void Tube(const Pen& p) {
  p.Group([](const Pen& q) {
    q.Disc(50, 52, 80, Red);
    constexpr float S = 20.2f;  // stripes at 45 degrees, halfway round the ring
    q.DDisc(50 - S, 52 - S, 22, White);
    q.DDisc(50 + S, 52 - S, 22, White);
    q.DDisc(50 - S, 52 + S, 22, White);
    q.DDisc(50 + S, 52 + S, 22, White);
    q.Hole(34, 36, 32, 32, 16);
    q.DDisc(50, 18, 9, Color(1, 1, 1, 0.7f));
  });
}

void BigFire(const Pen& p) {
  p.Group([](const Pen& q) {
    q.Tri(27, 8, 46, 43.9f, Orange);
    q.Disc(50, 64, 52, Orange);
    q.DTri(36.5f, 38, 27, 27.4f, Flame);
    q.DDisc(50, 72, 30, Flame);
    q.DDisc(43, 71, 6.5f, Ink);
    q.DDisc(57, 71, 6.5f, Ink);
    q.DBox(37, 62, 10, 3, Ink);
    q.DBox(53, 62, 10, 3, Ink);
  });
}

void Target(const Pen& p) {
  p.Group([](const Pen& q) {
    q.Disc(50, 52, 80, White);
    q.DDisc(50, 52, 62, Red);
    q.DDisc(50, 52, 44, White);
    q.DDisc(50, 52, 24, Red);
    q.DDisc(44, 46, 7, Color(1, 1, 1, 0.7f));
    q.DStar(84, 16, 26, Glass);
  });
}

void Forest(const Pen& p) {
  p.Group([](const Pen& q) { q.Box(44, 62, 12, 24, Bark); });
  p.Group([](const Pen& q) { q.Tri(14, 30, 72, 40, Leaf); });
  p.Group([](const Pen& q) {
    q.Tri(24, 8, 52, 38, Leaf);
    q.DTri(31, 16, 18, 16, Color(1, 1, 1, 0.16f));
  });
  p.Group([](const Pen& q) {
    q.Tri(64.8f, 50, 18.4f, 22.2f, Orange);
    q.Disc(74, 76, 20, Orange);
    q.DDisc(74, 79, 10, Flame);
  });
}

void Defend(const Pen& p) {
  p.Group([](const Pen& q) {
    q.RBox(8, 40, 56, 46, 5, Wood);
    q.DBox(9, 52, 54, 3, Color(0.55f, 0.35f, 0.2f, 0.6f));
    q.DBox(9, 74, 54, 3, Color(0.55f, 0.35f, 0.2f, 0.6f));
    q.DDisc(34, 63, 26, White);
    q.DBox(31, 54, 6, 18, Red);
    q.DBox(25, 60, 18, 6, Red);
  });
  p.Group([](const Pen& q) {
    q.RBox(56, 16, 36, 30, 6, Blue);
    q.Tri(56, 40, 36, 34, Blue, true);
    q.DDisc(74, 38, 16, Yellow);
    q.DDisc(66, 25, 7, Color(1, 1, 1, 0.6f));
  });
}

void Siren(const Pen& p) {
  p.Group([](const Pen& q) {
    q.DStar(14, 30, 24, Yellow);
    q.DStar(86, 30, 24, Yellow);
    q.DStar(50, 6, 16, Yellow);
  });
  p.Group([](const Pen& q) {
    q.RBox(31, 16, 38, 50, 19, Color(1, 0.3f, 0.25f, 1));
    q.DRBox(38, 24, 7, 24, 3.5f, Color(1, 1, 1, 0.75f));
  });
  p.Group([](const Pen& q) { q.RBox(20, 60, 60, 12, 4, Tyre); });
  p.Group([](const Pen& q) { q.RBox(12, 72, 76, 14, 5, Steel); });
}

void Auto(const Pen& p) {
  p.Group([](const Pen& q) {
    q.Tri(18, 8, 64, 38, Yellow);
    q.Box(36, 44, 28, 24, Yellow);
    q.DStar(84, 26, 20, White);
    q.DStar(16, 60, 14, White);
  });
  p.Group([](const Pen& q) { q.RBox(22, 74, 56, 12, 5, Yellow); });
}

void Diary(const Pen& p) {
  p.Group([](const Pen& q) {
    q.RBox(22, 12, 58, 76, 6, Cream);
    q.DBox(45, 28, 26, 4, Ink.WithAlpha(0.45f));
    q.DBox(45, 40, 26, 4, Ink.WithAlpha(0.45f));
    q.DBox(45, 52, 18, 4, Ink.WithAlpha(0.45f));
  });
  p.Group([](const Pen& q) { q.RBox(20, 12, 16, 76, 6, Spine); });
  p.Group([](const Pen& q) {
    q.Disc(62, 72, 16, Red);
    q.DStar(62, 72, 16, Yellow);
  });
}

void Helmet(const Pen& p) {
  p.Group([](const Pen& q) {
    q.Disc(50, 60, 64, Red);
    q.Erase(10, 64, 80, 34);
    q.DDisc(34, 42, 9, Color(1, 1, 1, 0.6f));
  });
  p.Group([](const Pen& q) { q.RBox(45, 26, 10, 32, 5, DarkRed); });
  // The long back brim of a firefighter's helmet.
  p.Group([](const Pen& q) {
    q.RBox(6, 56, 88, 12, 6, DarkRed);
    q.RBox(60, 60, 34, 14, 6, DarkRed);
  });
  p.Group([](const Pen& q) { q.Disc(50, 44, 18, Yellow); });
}

void Supply(const Pen& p) {
  p.Group([](const Pen& q) {
    q.Disc(37, 24, 22, Red);
    q.Disc(63, 24, 22, Red);
  });
  p.Group([](const Pen& q) {
    q.RBox(18, 42, 64, 44, 5, Blue);
    q.DBox(45, 46, 10, 40, Red);
  });
  p.Group([](const Pen& q) {
    q.RBox(14, 30, 72, 16, 5, SkyBlue);
    q.DBox(45, 30, 10, 16, Red);
    q.DDisc(50, 29, 13, DarkRed);
  });
}

// Power: a water drop bursting out of a star.
void StatPower(const Pen& p) {
  p.Group([](const Pen& q) { q.Disc(50, 50, 92, Orange); });
  p.Group([](const Pen& q) {
    q.DStar(50, 50, 84, Flame);
    q.Tri(31.5f, 14, 37, 35.5f, Drop);
    q.Disc(50, 60, 42, Drop);
    q.DDisc(41, 56, 10, Color(1, 1, 1, 0.85f));
  });
}

// Spray: a nozzle and the drops it throws, growing as they fly.
void StatSpray(const Pen& p) {
  p.Group([](const Pen& q) {
    q.RBox(4, 38, 26, 24, 6, Steel);
    q.RBox(26, 43, 10, 14, 3, Steel);
  });
  p.Group([](const Pen& q) {
    q.Disc(52, 50, 20, Drop);
    q.Disc(76, 26, 26, Drop);
    q.Disc(78, 74, 26, Drop);
  });
}

// Egg coins: a gold coin stamped with an egg.
void StatCoin(const Pen& p) {
  p.Group([](const Pen& q) {
    q.Disc(50, 50, 90, Yellow);
    q.DDisc(50, 50, 70, Orange);
    q.DDisc(50, 50, 62, Yellow);
    q.DRBox(37, 26, 26, 44, 13, Cream);
    q.DDisc(45, 38, 7, White);
  });
}

// Speed: a wheel rolling away from its speed lines.
void StatRun(const Pen& p) {
  p.Group([](const Pen& q) {
    q.RBox(4, 30, 34, 10, 5, SkyBlue);
    q.RBox(12, 48, 30, 10, 5, SkyBlue);
    q.RBox(4, 66, 34, 10, 5, SkyBlue);
  });
  p.Group([](const Pen& q) {
    q.Disc(68, 53, 56, Red);
    q.DDisc(68, 53, 28, White);
    q.DDisc(68, 53, 10, DarkRed);
  });
}

struct Entry {
  std::string_view Key;
  void (*Draw)(const Pen&);
};

constexpr Entry Pictograms[] = {
    {"toolbox", Toolbox}, {"truck", Truck},   {"fairy", Fairy},   {"tube", Tube},   {"bigfire", BigFire},
    {"target", Target},   {"forest", Forest}, {"defend", Defend}, {"siren", Siren}, {"auto", Auto},
    {"diary", Diary},     {"helmet", Helmet}, {"supply", Supply},
    {"stat_power", StatPower}, {"stat_spray", StatSpray}, {"stat_coin", StatCoin}, {"stat_run", StatRun},
};

}  // namespace

bool DrawDockPictogram(std::string_view key, Rect r, Color bg, Color tint) {
  for (const Entry& e : Pictograms) {
    if (e.Key != key) continue;
    const Color before = Gui::GetColor();
    e.Draw(Pen{r, bg, tint, true});
    Gui::SetColor(before);
    return true;
  }
  return false;
}

}  // namespace sb
