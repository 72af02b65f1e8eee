// The two special arenas: the roof above a building (boss fight, training, supply
// defence) and the forest hillside (forest fires). Neither touches a floor's
// generator: the roof depends only on its argument, the forest only on its level and
// fire count.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "base/seeded_random.h"
#include "base/themes.h"
#include "model/nav.h"
#include "model/room.h"
#include "presentation/art.h"
#include "presentation/palette.h"
#include "presentation/world.h"

namespace sb {

namespace {

constexpr float Edge = 0.01f;  // a row or column this close to the edge is not begun

Color Darker(Color c, float t) { return Color::Lerp(c, Color::Black(), t); }

// a × k + b with wrap-around, so a huge level from a damaged save cannot overflow.
int WrapSeed(int a, uint32_t k, uint32_t b) { return int(int32_t(uint32_t(a) * k + b)); }

// Compares squared lengths, so no root is taken. The test is strict: two points exactly d apart do
// not count as closer.
bool Closer(Vec2 a, Vec2 b, float d) { return (a - b).SqrMagnitude() < d * d; }

// How far a forest piece's footprint reaches toward the back: trunks and rocks are round.
constexpr float ForestFootDepth = 0.6f;

// A cell the entrance reached before a block and not after, outside the block's own
// reach: the block walled it off.
bool CutsOff(const Nav& before, const Nav& after, const Rect& block) {
  const float r = Nav::Radius;
  for (int c = 0; c < before.Width() * before.Height(); ++c) {
    if (!before.Free(c) || after.Free(c)) continue;
    const Vec2 p = before.Center(c);
    if (!(p.x > block.x - r && p.x < block.XMax() + r && p.y > block.y - r && p.y < block.YMax() + r)) return true;
  }
  return false;
}

}  // namespace

// Takes no generator from outside: the smoke's seed comes from the chapter alone (chapter 2 gives
// 2 × 31 + 5 = 67), and the scenery draws nothing at random. The nav is constructed from the room
// only after its size, stairs, entry and fire spot are filled in.
std::unique_ptr<Room> World::BuildRoof(int chapter) {
  const WorldTheme& theme = Themes::ForChapter(chapter);
  std::unique_ptr<Room> room = NewRoom();
  Room& r = *room;
  r.Theme = theme;
  r.Chapter = chapter;
  r.Floor = 5;
  r.Type = RoomTypes::For(chapter, 5);
  r.W = 13;
  r.H = 15;
  CurrentH = 15;
  RoofScenery(r, theme);
  r.BigFire = {r.W / 2, r.H / 2};
  r.FireSpots.push_back(r.BigFire);
  r.Stairs = {r.W - 1, 1};
  r.Entry = {1.3f, 1};
  r.Nav = std::make_unique<sb::Nav>(r);
  SeededRandom rng(WrapSeed(chapter, 31, 5));
  BuildFog(r, rng, 0.3f);
  return room;
}

void World::RoofScenery(Room& r, const WorldTheme& theme) {
  const float W = r.W, H = r.H;
  Fixed(r, Art::Square(), theme.Sky, {W / 2, H / 2}, {W + BackdropMargin, H + BackdropMargin}, OrderOutside);
  Fixed(r, Art::Square(), Palette::Line, {W / 2, H / 2}, {W + 0.06f, H + 0.06f}, OrderFloor - 1);
  for (int j = 0;; ++j) {
    const float y = 1.2f * float(j);
    // Border tiles are not clipped. At W = 13 the last column starts at 12.0 and reaches about
    // 13.18, where the right side strip (13.0 to 13.3) covers it; the last row starts at 14.4 and
    // its overhang lies under the back trim.
    if (y >= H - Edge) break;
    for (int i = 0;; ++i) {
      const float x = 1.2f * float(i);
      if (x >= W - Edge) break;
      const Color c = (i + j) % 2 == 0 ? Color(0.62f, 0.55f, 0.5f, 1) : Color(0.58f, 0.51f, 0.46f, 1);
      // Tiles of 1.15 on a 1.2 grid leave seams of 0.05, through which the line-coloured square
      // one order below shows.
      Slot(r, "roof_tile", Art::Square(), c, {x + 0.6f, y + 0.6f}, {1.15f, 1.15f}, OrderFloor);
    }
  }
  Add(r, Art::Square(), theme.Trim, {W / 2, H + 0.35f}, {W + 0.4f, 0.7f}, OrderWall);
  const Color side = Darker(theme.Trim, 0.15f);
  // Order(-1) is 10100, while Order gives at most 10000 for y of 0 or more, so the edge strips
  // cover whatever stands on the roof and sorts by it.
  const int front = Order(-1);
  Add(r, Art::Square(), side, {-0.15f, H / 2}, {0.3f, H + 0.7f}, front);
  Add(r, Art::Square(), side, {W + 0.15f, H / 2}, {0.3f, H + 0.7f}, front);
  Add(r, Art::Square(), side, {W / 2, -0.12f}, {W + 0.6f, 0.24f}, front);
  Add(r, Art::Square(), Color(0.7f, 0.45f, 0.38f, 1), {1.2f, H + 0.5f}, {0.8f, 1.4f},
      Order(H - 0.2f) + OrderFurnitureShift);
  Add(r, Art::Circle(), Color(0.62f, 0.75f, 0.85f, 1), {W - 1.4f, H}, {1.4f, 1.3f},
      Order(H - 0.6f) + OrderFurnitureShift);
}

// One generator, seeded from the level, feeds the ground, trees, props, fires and smoke in that
// order, so one extra draw in an early step changes all that follow. Size and entry are set first
// because the scattering and the fires measure from them.
std::unique_ptr<Room> World::BuildForest(int level, int fires) {
  const WorldTheme& theme = Themes::All()[0];
  std::unique_ptr<Room> room = NewRoom();
  Room& r = *room;
  r.Theme = theme;
  r.Chapter = 1;
  r.Floor = 5;
  r.Type = RoomTypes::For(1, 5);
  r.W = 14;
  r.H = 22;
  // Depth divides by this height, so it must be set before any prop is placed.
  CurrentH = 22;
  SeededRandom rng(WrapSeed(level, 7919, 13));

  ForestScenery(r, rng);
  r.Entry = r.Stairs = {1.4f, 1};
  r.BigFire = {r.W / 2, 0.6f * r.H};

  // A line of trees along the back edge.
  for (int i = 0;; ++i) {
    const float x = 0.6f + 1.3f * float(i);
    if (x >= r.W) break;
    const char* name = rng.NextDouble() < 0.5 ? "forest_pine" : "forest_tree";
    Prop(r, name, {x, r.H - 0.3f}, 2.4f, theme, rng);
  }
  std::vector<Vec2> props;
  ScatterForest(r, theme, rng, props);
  // The sign is not added to props, so no fire picks it as a centre. Without its picture the step
  // is skipped whole.
  if (Art::Load("forest_sign")) Prop(r, "forest_sign", r.Entry + Vec2(1.6f, 0.4f), 1.2f, theme, rng);

  // Must exist before ForestFires, which calls Reachable through this pointer for its candidate
  // spots.
  r.Nav = std::make_unique<sb::Nav>(r);
  ForestFires(r, fires, rng, props);
  BuildFog(r, rng, 0.55f);
  return room;
}

void World::ForestScenery(Room& r, SeededRandom& rng) {
  const float W = r.W, H = r.H;
  Fixed(r, Art::Square(), Color(0.22f, 0.36f, 0.22f, 1), {W / 2, H / 2}, {W + BackdropMargin, H + BackdropMargin}, OrderOutside);
  Fixed(r, Art::Square(), Color(0.3f, 0.46f, 0.26f, 1), {W / 2, H / 2}, {W + 0.06f, H + 0.06f},
        OrderFloor - 1);
  for (int j = 0;; ++j) {
    const float y = 1.4f * float(j);
    if (y >= H - Edge) break;
    for (int i = 0;; ++i) {
      const float x = 1.4f * float(i);
      if (x >= W - Edge) break;
      const Color base = (i + j) % 2 == 0 ? Color(0.5f, 0.7f, 0.36f, 1) : Color(0.46f, 0.66f, 0.33f, 1);
      Fixed(r, Art::Square(), Jitter(base, rng, 0.05f), {x + 0.7f, y + 0.7f}, {1.4f, 1.4f}, OrderFloor);
    }
  }
  // One tuft per 3 square units: 14 × 22 / 3 gives 102, at two draws each.
  const int tufts = int(W * H / 3);
  for (int i = 0; i < tufts; ++i) {
    const float r1 = float(rng.NextDouble()), r2 = float(rng.NextDouble());
    Fixed(r, Art::Circle(), Color(0.36f, 0.55f, 0.27f, 1), {W * r1, H * r2}, {0.22f, 0.12f}, OrderFloor + 1);
  }
}

void World::ScatterForest(Room& r, const WorldTheme& theme, SeededRandom& rng, std::vector<Vec2>& props) {
  const int want = int(r.W * r.H / 6.5f);
  props.reserve(size_t(std::max(want, 0)));
  // The hillside as the pieces so far leave it: a piece that would wall off any of it
  // from the entrance is not placed, so every fire spot the forest asks for has room.
  auto open = std::make_unique<sb::Nav>(r);
  for (int a = 0; a < 600 && int(props.size()) < want; ++a) {
    const float r1 = float(rng.NextDouble()), r2 = float(rng.NextDouble());
    const Vec2 p{0.8f + (r.W - 1.6f) * r1, 0.8f + (r.H - 2.4f) * r2};
    if (Closer(p, r.Entry, 3)) continue;
    bool crowded = false;
    for (const Vec2& q : props) crowded = crowded || Closer(p, q, 1.5f);
    if (crowded) continue;
    const ForestProp& prop = ForestProps()[size_t(rng.Next(int(ForestProps().size())))];
    const Rect foot = Footprint(p, prop.Foot * Depth(p.y), ForestFootDepth);
    r.Blocks.push_back(foot);
    auto after = std::make_unique<sb::Nav>(r);
    r.Blocks.pop_back();
    if (CutsOff(*open, *after, foot)) continue;
    open = std::move(after);
    props.push_back(p);
    StandProp(r, prop.Name, p, prop.H, theme, rng);
    r.Blocks.push_back(foot);
  }
}

// Fills FireSpots by trial, up to 40000 tries, so a crowded hillside can end with fewer than
// asked. A count of zero or less adds none.
void World::ForestFires(Room& r, int fires, SeededRandom& rng, const std::vector<Vec2>& props) {
  std::vector<Vec2>& spots = r.FireSpots;
  spots.reserve(size_t(std::max(fires, 0)));
  for (int a = 0; a < 40000 && int(spots.size()) < fires; ++a) {
    Vec2 p;
    // Most fires lick at the trees and rocks; the rest anywhere on the hillside.
    if (!props.empty() && rng.NextDouble() < 0.75) {
      const Vec2 q = props[size_t(rng.Next(int(props.size())))];
      const float r1 = float(rng.NextDouble()), r2 = float(rng.NextDouble());
      // The offset is up to 1.3 sideways but from -1.12 to +0.48 in y, so most fires land in front
      // of the prop's foot.
      p = q + Vec2((r1 - 0.5f) * 2.6f, (r2 - 0.7f) * 1.6f);
    } else {
      const float r1 = float(rng.NextDouble()), r2 = float(rng.NextDouble());
      p = {0.8f + (r.W - 1.6f) * r1, 0.8f + (r.H - 1.6f) * r2};
    }
    // An offset from a prop near the edge can leave the room: a prop at x = 0.8 may give -0.5,
    // which becomes 0.5.
    p.x = std::clamp(p.x, 0.5f, r.W - 0.5f);
    p.y = std::clamp(p.y, 0.45f, r.H - 0.35f);
    if (Closer(p, r.Entry, 2.2f) || r.Blocked(p, 0.3f) || !r.Nav->Reachable(p)) continue;
    bool near = false;
    for (const Vec2& s : spots) near = near || Closer(p, s, 0.42f);
    if (!near) spots.push_back(p);
  }
}

}  // namespace sb
