// Line renderers: a polyline drawn as a strip of quads (hoses, water jets, ropes).
//
// Contract:
// - A LineRenderer lives on exactly one Node (Node::AddLine) and dies with it. It
//   draws nothing with fewer than two distinct points, while Enabled is false or
//   while its node is inactive in the hierarchy.
// - Points are world positions when UseWorldSpace, else local to the node (and then
//   follow its transform). Width is always in world units, never scaled by the node.
// - Along the line, t runs from 0 at the first point to 1 at the last, by length.
//   The width at t is the Width curve (keys of (Time, Value), sorted by Time, linear
//   in between, constant beyond the ends; an empty curve counts as 1) times
//   WidthMultiplier; the colour is lerp(StartColor, EndColor, t).
// - Joins are mitred: the two edges meet on the bisector, and a mitre is never
//   longer than twice the half-width (sharp turns are bevelled by that limit).
// - Texture: v runs across the width (0 on the right edge, 1 on the left, looking
//   along the line). Stretched (TileTexture false): u runs 0..1 over the whole line.
//   Tiled: u grows by one for every width travelled, and the mesh is cut where u
//   crosses a whole number so every piece keeps u within 0..1 (backends need not
//   wrap textures). At most MaxTiles repeats; a longer line stretches its tiles.
// - Mat: Additive glows; anything else draws Normal (lines have no property block).
// - BuildMesh replaces the contents of a LineMesh and keeps its capacity, so a
//   backend that reuses one mesh allocates nothing once warm.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/affine.h"
#include "platform/math.h"
#include "platform/texture.h"

namespace sb {

class Material;
class Node;

struct WidthKey {
  float Time = 0;  // 0..1 along the line
  float Value = 1;
};

struct LineVertex {
  Vec2 Pos;  // world units
  Vec2 Uv;   // texture space, within 0..1
  Color Col;
};

// Triangles of a line in world space, plus the working storage to build them.
struct LineMesh {
  std::vector<LineVertex> Vertices;
  std::vector<int> Indices;    // three per triangle
  std::vector<Vec2> Points;    // world points after dropping repeats
  std::vector<float> Lengths;  // distance from the first point
  void Clear() {
    Vertices.clear();
    Indices.clear();
    Points.clear();
    Lengths.clear();
  }
};

class LineRenderer {
 public:
  static constexpr int MaxTiles = 1024;

  explicit LineRenderer(Node* owner, uint32_t serial) : _owner(owner), _serial(serial) {}
  LineRenderer(const LineRenderer&) = delete;
  LineRenderer& operator=(const LineRenderer&) = delete;

  std::vector<Vec3> Points;
  bool UseWorldSpace = true;
  std::vector<WidthKey> Width{WidthKey{0, 1}};
  float WidthMultiplier = 1;
  Color StartColor = Color::White();
  Color EndColor = Color::White();
  TexturePtr Tex;  // null = plain colour
  bool TileTexture = false;
  const Material* Mat = nullptr;  // null = Normal
  int SortingOrder = 0;
  bool Enabled = true;

  // Width curve at t (without WidthMultiplier).
  float WidthAt(float t) const;
  // The triangles of the line with the node at `world`; false when nothing to draw.
  bool BuildMesh(const Affine& world, LineMesh& out) const;

  Node* Owner() const { return _owner; }
  uint32_t Serial() const { return _serial; }

 private:
  Node* _owner;
  uint32_t _serial;
};

}  // namespace sb
