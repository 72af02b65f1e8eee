// The back of a floor: backdrop, grout, the tiles in the theme's pattern, the rug, the
// back wall with its panels, trims, windows, picture and clock, the side walls, the
// front edge and the stair steps. The tile patterns draw from the room generator; the
// number and order of those draws are part of the floor's reproducible sequence.
#include <algorithm>
#include <cmath>

#include "base/seeded_random.h"
#include "base/world_theme.h"
#include "model/room.h"
#include "platform/scene.h"
#include "presentation/art.h"
#include "presentation/palette.h"
#include "presentation/world.h"

namespace sb {

namespace {

// Tile takes this once from each dimension, half per side, so two neighbours end up one full gap
// apart and the grout shows between them.
constexpr float TileGap = 0.05f;     // seam left between neighbouring tiles
constexpr float StoneGap = 0.08f;    // stones sit a little further apart
constexpr float MinVisible = 0.15f;  // slivers shorter than this are not drawn
// Row and column positions are float products, so one meant to land on the wall can fall a hair
// short. Without this margin the loop would begin another, nearly empty row, and a random pattern
// would spend extra draws on it.
constexpr float Edge = 0.01f;        // a row or column this close to the wall is not begun

Color Toward(Color c, Color to, float t) { return Color::Lerp(c, to, t); }
Color Darker(Color c, float t) { return Color::Lerp(c, Color::Black(), t); }
Color Lighter(Color c, float t) { return Color::Lerp(c, Color::White(), t); }

// Whole-number rounding with halves to even, as every count of the floor uses.
int RoundEven(float v) { return int(std::nearbyint(v)); }

// A disc fine enough to be stretched across half the room: the rug's ovals would show
// the stair-stepped rim of the small shape disc.
const SpritePtr& WideDisc() {
  // The value stays 1 out to 127/128 of the radius and falls to 0 at the rim. The disc is made on
  // the first call and shared by later ones.
  static const SpritePtr disc =
      Art::Make([](float x, float y) { return Clamp01(128 * (1 - std::sqrt(x * x + y * y))); }, 256);
  return disc;
}

}  // namespace

void World::Tile(Room& room, Color c, float x0, float x1, float y0, float y1, float gap, int order) {
  // A clipped sliver thinner than its seam is drawn as nothing rather than turned inside out.
  const Vec2 size{std::max(x1 - x0 - gap, 0.f), std::max(y1 - y0 - gap, 0.f)};
  Fixed(room, Art::Square(), c, {(x0 + x1) / 2, (y0 + y1) / 2}, size, order);
}

// Only BuildFloor receives the generator, so the rug and the wall can change without shifting the
// floor's sequence or what the caller draws next.
void World::BuildScenery(Room& room, const WorldTheme& theme, SeededRandom& rng) {
  const float W = room.W, H = room.H;
  Fixed(room, Art::Square(), Color(0.3f, 0.24f, 0.2f, 1), {W / 2, H / 2}, {W + BackdropMargin, H + BackdropMargin}, OrderOutside);
  // A grout alpha of zero means the theme sets none. The sheet lies one order below the tiles and
  // also sticks out 0.03 around the room as an outline.
  const Color grout = theme.Grout.a > 0 ? theme.Grout : Palette::Line;
  Fixed(room, Art::Square(), grout, {W / 2, H / 2}, {W + 0.06f, H + 0.06f}, OrderFloor - 1);
  BuildFloor(room, theme, rng);
  if (theme.Rug) BuildRug(room, theme);
  BuildWall(room, theme);
}

void World::BuildRug(Room& room, const WorldTheme& theme) {
  const float W = room.W, H = room.H;
  const Vec2 at{W / 2, 0.45f * H};
  if (SpritePtr rug = Art::Load("rug")) {
    // A room 13 wide gets a rug of 6.5 by 4.03; from 14 up the width stays at 7.
    const float w = std::min(W / 2, 7.f);
    Slot(room, "rug", Art::Square(), Color::White(), at, {w, 0.62f * w}, OrderRug);
    return;
  }
  // With a single tint both ovals share it and differ only in how far they are lightened; with
  // none they take the second floor colour.
  const Color a = theme.Furniture.empty() ? theme.Floor2 : theme.Furniture[0];
  const Color b = theme.Furniture.size() > 1 ? theme.Furniture[1] : a;
  Fixed(room, WideDisc(), Lighter(a, 0.35f), at, {0.55f * W, 0.42f * H}, OrderRug);
  Fixed(room, WideDisc(), Lighter(b, 0.45f), at, {0.38f * W, 0.28f * H}, OrderRug + 1);
}

void World::BuildWall(Room& room, const WorldTheme& theme) {
  const float W = room.W, H = room.H, WH = room.WallH;
  // The wall covers y from H to H + WallH. This backing sheet is what shows in the 0.05 seams
  // between panels.
  Add(room, Art::Square(), Palette::Line, {W / 2, H + WH / 2}, {W + 0.06f, WH + 0.06f}, OrderWall - 1);
  for (int k = 0;; ++k) {
    const float x = 1.6f * float(k);
    if (x >= W - Edge) break;
    // The last panel is cut at the side wall: with W = 13 the ninth starts at 12.8 and is 0.2
    // wide, drawn as 0.15.
    const float w = std::min(1.6f, W - x);
    const Color c = k % 2 == 1 ? theme.WallAlt : theme.Wall;
    Slot(room, "wall_panel", Art::Square(), c, {x + w / 2, H + WH / 2}, {w - 0.05f, WH - 0.05f}, OrderWall);
  }

  Add(room, Art::Square(), theme.Trim, {W / 2, H + 0.15f}, {W, 0.3f}, OrderWall + 1);
  Add(room, Art::Square(), Darker(theme.Trim, 0.25f), {W / 2, H + WH - 0.08f}, {W + 0.5f, 0.16f},
      OrderWall + 1);

  for (float fx : {0.27f, 0.73f}) {
    const Vec2 at{fx * W, H + 0.55f * WH};
    if (SpritePtr win = Art::Load("window")) {
      // One factor for both axes keeps the picture's proportions and makes it 1.6 high whatever
      // its own size; the lower bound prevents a division by zero.
      const float s = 1.6f / std::max(win->Size().y, 0.001f);
      Add(room, win, Color::White(), at, {s, s}, OrderWall + 2);
    } else {
      // The pane is smaller than the frame beneath it, leaving 0.125 of trim visible on each side,
      // and the bar splits it down the middle.
      Add(room, Art::Square(), theme.Trim, at, {1.5f, 1.4f}, OrderWall + 2);
      Add(room, Art::Square(), theme.Window, at, {1.25f, 1.15f}, OrderWall + 3);
      Add(room, Art::Square(), theme.Trim, at, {0.08f, 1.15f}, OrderWall + 4);
    }
  }

  if (SpritePtr pic = Art::Load("picture")) {
    const float s = 1.f / std::max(pic->Size().y, 0.001f);
    Add(room, pic, Color::White(), {W / 2, H + 0.6f * WH}, {s, s}, OrderWall + 2);
  } else {
    const Vec2 at{W / 2, H + 0.62f * WH};
    const Color canvas = theme.Furniture.size() > 2 ? theme.Furniture[2] : theme.Wall;
    Add(room, Art::Square(), theme.Trim, at, {0.9f, 0.7f}, OrderWall + 2);
    Add(room, Art::Square(), canvas, at, {0.72f, 0.52f}, OrderWall + 3);
  }
  // Unlike the windows and the picture, the clock has no version built from shapes: without its
  // image nothing is drawn here.
  if (SpritePtr clock = Art::Load("clock")) {
    const float s = 0.7f / std::max(clock->Size().y, 0.001f);
    Add(room, clock, Color::White(), {0.12f * W, H + 0.62f * WH}, {s, s}, OrderWall + 2);
  }

  const Color side = Darker(theme.Trim, 0.15f);
  // The edges sort as if they stood one unit in front of the floor's front line at y = 0. Their
  // inner faces meet the floor exactly, and the front strip is 0.6 wider than the room to close
  // both corners.
  const int front = Order(-1);
  Add(room, Art::Square(), side, {-0.15f, (H + WH) / 2}, {0.3f, H + WH}, front);
  Add(room, Art::Square(), side, {W + 0.15f, (H + WH) / 2}, {0.3f, H + WH}, front);
  Add(room, Art::Square(), side, {W / 2, -0.12f}, {W + 0.6f, 0.24f}, front);

  // Each step is 0.12 narrower and a little darker than the one below, so the flight seems to
  // recede. Steps rise by 0.38 but are 0.36 high, which leaves a thin line between them.
  for (int i = 0; i < 5; ++i) {
    const Color c = Lighter(theme.Floor, Clamp01(0.25f - 0.04f * float(i)));
    Add(room, Art::Square(), c, {W - 1, H + 0.2f + 0.38f * float(i)}, {1.5f - 0.12f * float(i), 0.36f},
        OrderWall + 10 + i);
  }
}

void World::BuildFloor(Room& room, const WorldTheme& theme, SeededRandom& rng) {
  switch (theme.FloorStyle) {
    case FloorStyle::Planks:
      Planks(room, theme, rng);
      break;
    case FloorStyle::Checker:
      Grid(room, theme, rng, false);
      break;
    case FloorStyle::Marble:
      Grid(room, theme, rng, true);
      break;
    case FloorStyle::Carpet:
      Carpet(room, theme);
      break;
    case FloorStyle::Stone:
      Stone(room, theme, rng);
      break;
    case FloorStyle::Tatami:
      Tatami(room, theme, rng);
      break;
  }
}

void World::Planks(Room& room, const WorldTheme& theme, SeededRandom& rng) {
  // The lower bound matters in each pattern: a unit of zero would keep the row position at 0 and
  // the loop would never end.
  const float W = room.W, H = room.H, u = std::max(theme.FloorUnit, 0.05f);
  for (int row = 0;; ++row) {
    const float y0 = u * float(row);
    if (y0 >= H - Edge) break;
    const float y1 = std::min(y0 + u, H);
    // Odd rows start part of a plank early so the seams do not line up.
    float x = row % 2 == 1 ? -(0.6f + 0.8f * float(rng.NextDouble())) : 0.f;
    while (x < W - Edge) {
      // With a unit of 1 or less a plank is 1.8 to 3.2 long. An odd row starts at most 1.4 early,
      // so its first plank always shows at least 0.4.
      const float len = std::max(u, 1.f) * (1.8f + 1.4f * float(rng.NextDouble()));
      const float a = std::max(x, 0.f), b = std::min(x + len, W);
      // Jitter gets the generator only for planks that are drawn, so changing MinVisible can alter
      // the rest of the sequence.
      if (b - a > MinVisible) Tile(room, Jitter(theme.Floor, rng, 0.08f), a, b, y0, y1, TileGap, OrderFloor);
      x += len;
    }
  }
}

void World::Grid(Room& room, const WorldTheme& theme, SeededRandom& rng, bool marble) {
  const float W = room.W, H = room.H, u = std::max(theme.FloorUnit, 0.05f);
  for (int e = 0;; ++e) {
    const float y0 = u * float(e);
    if (y0 >= H - Edge) break;
    const float y1 = std::min(y0 + u, H);
    for (int l = 0;; ++l) {
      const float x0 = u * float(l);
      if (x0 >= W - Edge) break;
      const float x1 = std::min(x0 + u, W);
      const Color base = (l + e) % 2 == 0 ? theme.Floor : theme.Floor2;
      Tile(room, Jitter(base, rng, 0.04f), x0, x1, y0, y1, TileGap, OrderFloor);
      // The test stops at the flag for a checker floor, so only marble spends a draw here, plus
      // two more for each tile that gets a vein.
      if (!marble || rng.NextDouble() >= 0.5) continue;
      const float r1 = float(rng.NextDouble()), r2 = float(rng.NextDouble());
      // The offset is at most 0.2 of a unit and half a vein is 0.225, so in a whole tile the vein
      // ends within 0.425 of the centre, short of the edge at 0.5.
      const Vec2 at = Vec2((x0 + x1) / 2, (y0 + y1) / 2) + Vec2((r1 - 0.5f) * 0.4f, (r2 - 0.5f) * 0.4f) * u;
      // A tile clipped by the wall keeps its vein inside it too.
      const float a = std::max(at.x - 0.225f * u, x0), b = std::min(at.x + 0.225f * u, x1);
      // The offset scales with the full unit even in a cut row: with a unit of 1 and a row 0.3
      // deep it can reach 0.2, past the edge at 0.15, and the vein is dropped. Its draws are
      // already spent, so the sequence does not move.
      if (b - a > TileGap && at.y > y0 && at.y < y1)
        Fixed(room, Art::Square(), Lighter(base, 0.55f), {(a + b) / 2, at.y}, {b - a, 0.05f}, OrderFloor + 1);
    }
  }
}

void World::Carpet(Room& room, const WorldTheme& theme) {
  const float W = room.W, H = room.H, u = std::max(theme.FloorUnit, 0.05f);
  const Vec2 mid{W / 2, H / 2};
  Fixed(room, Art::Square(), theme.Floor2, mid, {W - 0.05f, H - 0.05f}, OrderFloor);
  // The smaller field leaves a border of the second colour 0.425 wide.
  Fixed(room, Art::Square(), theme.Floor, mid, {W - 0.9f, H - 0.9f}, OrderFloor + 1);
  const Color dot = Toward(theme.Floor, theme.Floor2, 0.35f);
  for (int j = 0;; ++j) {
    const float y = u / 2 + 0.45f + u * float(j);
    if (y >= H - 0.45f) break;
    // Rows are staggered by the parity of the rounded row position: with a unit of 1, y = 0.95
    // rounds to 1 and shifts by 0.5, while y = 1.95 rounds to 2 and does not.
    const float shift = RoundEven(y / u) % 2 != 0 ? u / 2 : 0.f;
    for (int i = 0;; ++i) {
      const float x = u / 2 + 0.45f + shift + u * float(i);
      if (x >= W - 0.45f) break;
      SpriteRenderer* d = Fixed(room, Art::Square(), dot, {x, y}, {0.22f, 0.22f}, OrderFloor + 2);
      d->Owner()->LocalRotation = 45;
    }
  }
}

void World::Stone(Room& room, const WorldTheme& theme, SeededRandom& rng) {
  const float W = room.W, H = room.H, u = std::max(theme.FloorUnit, 0.05f);
  float y0 = 0;
  while (y0 < H - Edge) {
    const float rh = u * (0.8f + 0.5f * float(rng.NextDouble()));
    const float y1 = std::min(y0 + rh, H);
    float x = -0.6f * float(rng.NextDouble());
    while (x < W - Edge) {
      const float len = u * (0.9f + float(rng.NextDouble()));
      // The colour is chosen before the visibility test, so a skipped stone still uses its length
      // and colour draws.
      const Color base = rng.NextDouble() < 0.5 ? theme.Floor : theme.Floor2;
      const float a = std::max(x, 0.f), b = std::min(x + len, W);
      // With a small unit the first stone can end before the left wall, which makes b - a
      // negative; this test drops it too.
      if (b - a > MinVisible) Tile(room, Jitter(base, rng, 0.07f), a, b, y0, y1, StoneGap, OrderFloor);
      x += len;
    }
    y0 += rh;
  }
}

void World::Tatami(Room& room, const WorldTheme& theme, SeededRandom& rng) {
  const float W = room.W, H = room.H, u = std::max(theme.FloorUnit, 0.05f);
  for (int row = 0;; ++row) {
    const float y0 = u * float(row);
    if (y0 >= H - Edge) break;
    const float y1 = std::min(y0 + u, H);
    // Mats are two units long and odd rows start one unit early: with a unit of 1, seams fall at
    // 2, 4, 6 and then at 1, 3, 5.
    for (float x = row % 2 == 1 ? -u : 0.f; x < W - Edge; x += 2 * u) {
      const float a = std::max(x, 0.f), b = std::min(x + 2 * u, W);
      if (b - a < MinVisible) continue;
      // A woven centre inside a plain border.
      Tile(room, theme.Floor2, a, b, y0, y1, TileGap, OrderFloor);
      const Color mat = Jitter(theme.Floor, rng, 0.05f);
      // Against the tile's own 0.05 gap this leaves a border of 0.075 at the ends and 0.035 along
      // the long sides; a very narrow mat gets a centre of zero width.
      const Vec2 size{std::max(b - a - 0.2f, 0.f), std::max(y1 - y0 - 0.12f, 0.f)};
      Fixed(room, Art::Square(), mat, {(a + b) / 2, (y0 + y1) / 2}, size, OrderFloor + 1);
    }
  }
}

}  // namespace sb
