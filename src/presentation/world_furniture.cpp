// Drawing furniture: pictures standing on their foot point, or, without a picture, a
// figure built from shapes. Every piece is drawn at the perspective of its row: it
// shrinks toward its foot as it stands further back, and sorts by its foot's depth
// beneath every actor on the floor.
#include <algorithm>
#include <array>
#include <string_view>

#include "base/seeded_random.h"
#include "base/world_theme.h"
#include "model/room.h"
#include "presentation/art.h"
#include "presentation/world.h"

namespace sb {

namespace {

Color Darker(Color c, float t) { return Color::Lerp(c, Color::Black(), t); }

// Keeps the row's perspective in force while one piece is drawn.
class DepthScope {
 public:
  DepthScope(float& fd, Vec2& ff, Vec2 foot) : _fd(fd) {
    fd = World::Depth(foot.y);
    ff = foot;
  }
  ~DepthScope() { _fd = 1; }
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;

 private:
  float& _fd;
};

}  // namespace

void World::GroundShadow(Room& room, Vec2 foot, float w, int order) {
  MakePiece(room, Art::Soft(), ShadowColor, foot, {w, 0.32f * w}, order, false);
}

float World::StandPicture(Room& room, const SpritePtr& sp, Vec2 foot, float h) {
  const Vec2 natural = sp->Size();
  const float s = h / std::max(natural.y, 0.001f);
  const int o = Order(foot.y) + OrderFurnitureShift;
  const float fd = Depth(foot.y);
  GroundShadow(room, foot, natural.x * s * fd * 1.1f, o - 1);
  DepthScope depth(_fd, _ff, foot);
  Add(room, sp, Color::White(), foot + Vec2(0, h / 2), {s, s}, o);
  return natural.x * s * fd;
}

float World::AddFurniture(Room& room, int kind, Vec2 foot, const WorldTheme& theme, SeededRandom& rng) {
  kind = std::clamp(kind, 0, GenericKinds - 1);
  if (SpritePtr pic = Art::Load(GenericNames()[size_t(kind)]))
    StandPicture(room, pic, foot, GenericH()[size_t(kind)]);
  else
    FurnitureShape(room, kind, foot, theme, rng);
  return GenericW()[size_t(kind)] * Depth(foot.y);
}

void World::FurnitureShape(Room& room, int kind, Vec2 foot, const WorldTheme& theme, SeededRandom& rng) {
  const std::vector<Color>& tints = theme.Furniture;
  // A theme without tints still draws its furniture, in its trim colour.
  auto tint = [&](int i) { return tints.empty() ? theme.Trim : tints[size_t(i) % tints.size()]; };
  // The colour draws come first, whichever figure is drawn: one for the piece, and one
  // per shelf of a bookcase.
  const Color c = tint(rng.Next(int(tints.size())));
  std::array<Color, 3> shelves{};
  if (kind == 1)
    for (int i = 0; i < 3; ++i) shelves[size_t(i)] = tint(i + rng.Next(4));

  const int o = Order(foot.y) + OrderFurnitureShift;
  GroundShadow(room, foot, GenericW()[size_t(kind)] * Depth(foot.y) * 1.1f, o - 1);
  DepthScope depth(_fd, _ff, foot);
  auto part = [&](const SpritePtr& sp, Color col, Vec2 at, Vec2 size, int order) {
    Add(room, sp, col, foot + at, size, order);
  };
  if (ForestFigure(room, foot, o)) return;
  const SpritePtr& sq = Art::Square();
  switch (kind) {
    case 0:  // sofa
      part(sq, Darker(c, 0.15f), {0, 0.75f}, {1.9f, 0.6f}, o);
      part(sq, c, {0, 0.3f}, {1.9f, 0.55f}, o + 1);
      part(sq, Darker(c, 0.2f), {-0.95f, 0.4f}, {0.28f, 0.8f}, o + 2);
      part(sq, Darker(c, 0.2f), {0.95f, 0.4f}, {0.28f, 0.8f}, o + 2);
      break;
    case 1:  // shelf
      part(sq, theme.Trim, {0, 1.1f}, {1.2f, 2.2f}, o);
      for (int i = 0; i < 3; ++i)
        part(sq, shelves[size_t(i)], {0, 0.45f + 0.68f * float(i)}, {0.95f, 0.45f}, o + 1);
      break;
    case 2:  // plant
      part(sq, Color(0.8f, 0.5f, 0.36f, 1), {0, 0.25f}, {0.55f, 0.5f}, o + 1);
      part(Art::Circle(), Color(0.52f, 0.72f, 0.42f, 1), {0, 0.95f}, {0.9f, 1}, o);
      break;
    case 3:  // table
      part(sq, theme.Trim, {0, 0.7f}, {1.6f, 0.35f}, o + 1);
      part(sq, Darker(theme.Trim, 0.2f), {-0.65f, 0.3f}, {0.12f, 0.6f}, o);
      part(sq, Darker(theme.Trim, 0.2f), {0.65f, 0.3f}, {0.12f, 0.6f}, o);
      part(Art::Circle(), c, {0.2f, 0.95f}, {0.35f, 0.3f}, o + 2);
      break;
    default:  // lamp
      part(sq, Color(0.45f, 0.34f, 0.28f, 1), {0, 0.7f}, {0.08f, 1.4f}, o);
      part(Art::Triangle(), c, {0, 1.5f}, {0.6f, 0.45f}, o + 1);
      break;
  }
}

bool World::ForestFigure(Room& room, Vec2 foot, int o) {
  // A hillside has no sofas: a missing tree, bush, rock or stump picture is drawn as a
  // figure of what it names. The stand-in kind still decides the draws and the
  // footprint, so the forest's layout is the same either way.
  const std::string_view slot = _standFor;
  if (slot.rfind("forest_", 0) != 0) return false;
  const SpritePtr& sq = Art::Square();
  const SpritePtr& disc = Art::Circle();
  const SpritePtr& tri = Art::Triangle();
  auto part = [&](const SpritePtr& sp, Color col, Vec2 at, Vec2 size, int order) {
    Add(room, sp, col, foot + at, size, order);
  };
  const Color bark{0.45f, 0.3f, 0.2f, 1};
  if (slot == "forest_pine" || slot == "forest_pine_s") {
    const float h = slot == "forest_pine" ? 2.3f : 1.5f;
    part(sq, bark, {0, 0.12f * h}, {0.13f * h, 0.26f * h}, o);
    part(tri, Color(0.17f, 0.4f, 0.24f, 1), {0, 0.42f * h}, {0.62f * h, 0.42f * h}, o + 1);
    part(tri, Color(0.2f, 0.46f, 0.27f, 1), {0, 0.62f * h}, {0.5f * h, 0.36f * h}, o + 2);
    part(tri, Color(0.25f, 0.53f, 0.3f, 1), {0, 0.82f * h}, {0.36f * h, 0.3f * h}, o + 3);
  } else if (slot == "forest_tree" || slot == "forest_tree_au") {
    const bool autumn = slot == "forest_tree_au";
    const Color leaf = autumn ? Color(0.9f, 0.55f, 0.22f, 1) : Color(0.3f, 0.56f, 0.28f, 1);
    const Color light = autumn ? Color(0.96f, 0.7f, 0.3f, 1) : Color(0.38f, 0.64f, 0.33f, 1);
    part(sq, bark, {0, 0.4f}, {0.22f, 0.8f}, o);
    part(disc, leaf, {0, 1.3f}, {1.4f, 1.2f}, o + 1);
    part(disc, light, {-0.2f, 1.45f}, {0.7f, 0.6f}, o + 2);
  } else if (slot == "forest_bush") {
    part(disc, Color(0.28f, 0.52f, 0.26f, 1), {0, 0.35f}, {1.1f, 0.7f}, o);
    part(disc, Color(0.36f, 0.6f, 0.3f, 1), {-0.15f, 0.45f}, {0.6f, 0.45f}, o + 1);
  } else if (slot == "forest_rock") {
    part(disc, Color(0.5f, 0.5f, 0.53f, 1), {0, 0.3f}, {1.0f, 0.65f}, o);
    part(disc, Color(0.64f, 0.64f, 0.67f, 1), {-0.15f, 0.4f}, {0.45f, 0.3f}, o + 1);
  } else if (slot == "forest_stump") {
    part(sq, bark, {0, 0.25f}, {0.55f, 0.5f}, o);
    part(disc, Color(0.78f, 0.6f, 0.4f, 1), {0, 0.5f}, {0.55f, 0.22f}, o + 1);
  } else {
    return false;
  }
  return true;
}

}  // namespace sb
