// The layout of one floor: size, entrance, stairs and big-fire spot, the trapped ducks'
// places, the furniture and the blocks it leaves, the walking grid and the fire spots,
// most of them gathered in clusters.
//
// One seeded generator makes every random choice of the floor, the scenery's included,
// always in the same order: scenery, survivor spot, furniture, fire spots, smoke. Any
// change to the number or order of draws here (or in the scenery builders) changes
// every player's floors, so the order is pinned by a golden test.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/config.h"
#include "base/seeded_random.h"
#include "base/themes.h"
#include "model/nav.h"
#include "model/room.h"
#include "presentation/art.h"
#include "presentation/world.h"

namespace sb {

namespace {

// The room generator's seed, floor × 131 + chapter × 977 + 3. Computed with wrap-around
// so a preposterous building number from a damaged save still gives a seed (and no
// signed overflow); every building a player can reach stays far below the wrap.
int FloorSeed(int chapter, int floor) {
  const uint32_t s = uint32_t(floor) * 131u + uint32_t(chapter) * 977u + 3u;
  return int(int32_t(s));
}

// Index into a list of n entries (n > 0) for any whole number, negative ones included.
size_t Wrap(int i, size_t n) {
  const int m = int(n);
  return size_t(((i % m) + m) % m);
}

bool Closer(Vec2 a, Vec2 b, float d) { return (a - b).SqrMagnitude() < d * d; }

// A fire's place anywhere in the room, away from the walls.
Vec2 RandomPoint(const Room& r, SeededRandom& rng) {
  const double u1 = rng.NextDouble(), u2 = rng.NextDouble();
  return {float(u1 * (double(r.W) - 1.6) + 0.8), float(u2 * (double(r.H) - 1.2) + 0.8)};
}

// Where a fire may start: clear of the squad's way in, the big fire and the stairs,
// outside furniture, and on ground the squad can walk to.
bool FreeForFire(const Room& r, Vec2 p) {
  if (Closer(p, r.Entry, 2.4f) || Closer(p, r.BigFire, 1.2f) || Closer(p, r.Stairs, 1.2f)) return false;
  if (r.Blocked(p, 0.3f)) return false;
  return r.Nav && r.Nav->Reachable(p);
}

bool Spaced(const std::vector<Vec2>& spots, Vec2 p, float gap) {
  const float g2 = gap * gap;
  for (const Vec2& s : spots)
    if ((s - p).SqrMagnitude() < g2) return false;
  return true;
}

}  // namespace

std::unique_ptr<Room> World::Build(int chapter, int floor, int stage) {
  const WorldTheme& theme = Themes::ForChapter(chapter);
  std::unique_ptr<Room> room = NewRoom();
  Room& r = *room;
  r.Theme = theme;
  r.Chapter = chapter;
  r.Floor = floor;
  r.W = Config::RoomWAt(stage);
  r.H = Config::RoomHAt(stage);
  r.Type = RoomTypes::For(chapter, floor);
  CurrentH = r.H;

  SeededRandom rng(FloorSeed(chapter, floor));
  BuildScenery(r, theme, rng);

  r.Stairs = {r.W - 1, r.H - 0.7f};
  r.Entry = {1.3f, 1.0f};
  r.BigFire = {r.W / 2, 0.62f * r.H};

  r.SurvivorSpots.push_back({r.W - 0.9f, 1});
  r.SurvivorSpots.push_back({0.9f, r.H - 0.9f});
  const float u = float(rng.NextDouble());
  r.SurvivorSpots.push_back({r.W / 2 + 2 * (u - 0.5f), 0.3f * r.H});

  Furnish(r, theme, rng);
  r.Nav = std::make_unique<sb::Nav>(r);
  PlaceFires(r, Config::FiresAt(stage), rng);
  BuildFog(r, rng, 1);
  return room;
}

bool World::KeepClear(const Room& room, Vec2 foot, float d) const {
  if (Closer(foot, room.Entry, 1.9f) || Closer(foot, room.Stairs, 1.7f) || Closer(foot, room.BigFire, d))
    return true;
  for (const Vec2& s : room.SurvivorSpots)
    if (Closer(foot, s, d)) return true;
  return false;
}

Rect World::Footprint(Vec2 foot, float w, float depth) { return {foot.x - 0.45f * w, foot.y - 0.2f, 0.9f * w, depth}; }

Rect World::StandProp(Room& room, std::string_view slot, Vec2 foot, float h, const WorldTheme& theme,
                      SeededRandom& rng) {
  if (SpritePtr pic = Art::Load(slot)) {
    const float fd = Depth(foot.y);
    const float w = StandPicture(room, pic, foot, h);
    // Pieces against the back wall are shallow; the others take room in depth as they stand tall.
    const float depth = foot.y > room.H - 1 ? 0.6f : std::min(h * 0.8f * fd + 0.25f, 1.9f);
    return Footprint(foot, w, depth);
  }
  const int kind = rng.Next(GenericKinds);
  _standFor = slot;
  const float w = AddFurniture(room, kind, foot, theme, rng);
  _standFor = {};
  return Footprint(foot, w, 1);
}

void World::Prop(Room& room, std::string_view slot, Vec2 foot, float h, const WorldTheme& theme,
                 SeededRandom& rng) {
  room.Blocks.push_back(StandProp(room, slot, foot, h, theme, rng));
}

void World::Furnish(Room& room, const WorldTheme& theme, SeededRandom& rng) {
  const float W = room.W, H = room.H;

  // Along the back wall; its right 2.6 units stay free for the stairs.
  const size_t n = theme.Back.size();
  for (size_t i = 0; i < n; ++i) {
    const sb::Prop& prop = theme.Back[Wrap(int(i) + room.Floor, n)];
    const float u = float(rng.NextDouble());
    const float x = 0.8f + (W - 3.4f) / float(std::max<size_t>(n, 1)) * (float(i) + 0.5f) + (u - 0.5f) * 0.3f;
    const Vec2 foot{x, H - 0.25f};
    if (!KeepClear(room, foot, 1.2f)) Prop(room, prop.Slot, foot, prop.H, theme, rng);
  }

  // The main pieces on the floor's layout, each nudged a little.
  const auto& layout = Layouts()[Wrap(room.Chapter + room.Floor, Layouts().size())];
  const size_t mains = theme.Main.size();
  for (size_t i = 0; i < layout.size() && mains > 0; ++i) {
    const int e = rng.Next(int(mains));
    const sb::Prop& prop = theme.Main[Wrap(e + int(i), mains)];
    const float u1 = float(rng.NextDouble()), u2 = float(rng.NextDouble());
    const Vec2 foot{W * layout[i].x + (u1 - 0.5f) * 0.4f, H * layout[i].y + (u2 - 0.5f) * 0.3f};
    if (!KeepClear(room, foot, 1.6f) && !room.Blocked(foot, 0.9f))
      Prop(room, prop.Slot, foot, prop.H, theme, rng);
  }

  // Fillers wherever there is still room, about one per 22 square units.
  const int wanted = int(std::nearbyint(W * H / 22));
  const size_t fills = theme.Fill.size();
  int placed = 0;
  for (int a = 0; a < 25 * wanted && placed < wanted && fills > 0; ++a) {
    const float u1 = float(rng.NextDouble()), u2 = float(rng.NextDouble());
    const Vec2 foot{(W - 1.8f) * u1 + 0.9f, (H - 2.6f) * u2 + 1.2f};
    if (KeepClear(room, foot, 1.5f) || room.Blocked(foot, 1.1f)) continue;
    const sb::Prop& prop = theme.Fill[size_t(rng.Next(int(fills)))];
    Prop(room, prop.Slot, foot, prop.H, theme, rng);
    ++placed;
  }
}

void World::PlaceFires(Room& room, int n, SeededRandom& rng) {
  std::vector<Vec2>& spots = room.FireSpots;
  spots.reserve(size_t(std::max(n, 0)) + 1);
  const float c = float(n) * Config::ClusterShare;

  // Cluster centres: spread out, each where a fire could burn.
  const int k = std::max(int(std::nearbyint(c / float(Config::FiresPerCluster))), 3);
  std::vector<Vec2> centres;
  centres.reserve(size_t(k));
  for (int a = 0; a < 1500 && int(centres.size()) < k; ++a) {
    const Vec2 p = RandomPoint(room, rng);
    if (FreeForFire(room, p) && Spaced(centres, p, 2.6f)) centres.push_back(p);
  }

  // Most fires crowd around the centres in ellipses flattened to 80 % in depth.
  const int m = int(std::nearbyint(c));
  for (int a = 0; a < 30000 && int(spots.size()) < m && !centres.empty(); ++a) {
    const Vec2 centre = centres[size_t(rng.Next(int(centres.size())))];
    const double angle = 2 * 3.14159265358979323846 * rng.NextDouble();
    const double radius = Config::ClusterRadius * std::sqrt(rng.NextDouble());
    Vec2 p{float(centre.x + radius * std::cos(angle)), float(centre.y + 0.8 * radius * std::sin(angle))};
    p.x = std::clamp(p.x, 0.5f, room.W - 0.5f);
    p.y = std::clamp(p.y, 0.45f, room.H - 0.35f);
    if (FreeForFire(room, p) && Spaced(spots, p, Config::ClusterGap)) spots.push_back(p);
  }

  // The rest scattered over the room.
  for (int a = 0; a < 12000 && int(spots.size()) < n; ++a) {
    const Vec2 p = RandomPoint(room, rng);
    if (FreeForFire(room, p) && Spaced(spots, p, Config::ScatterGap)) spots.push_back(p);
  }

  spots.push_back(room.BigFire);
}

}  // namespace sb
