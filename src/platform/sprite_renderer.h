// Sprite renderers: the component that puts a sprite on a scene node.
//
// Contract:
// - A SpriteRenderer lives on exactly one Node (Node::AddSprite) and dies with it.
//   It draws nothing while Enabled is false, Sprite is null or the sprite has no
//   texture, or its node is inactive in the hierarchy.
// - Simple mode draws the sprite's Region at its natural size (Region / PixelsPerUnit)
//   around its Pivot. Sliced mode draws a nine-slice by the sprite's Border at Size
//   world units: the four corners keep their size, the edges stretch along one axis
//   and the middle along both. When Size is smaller than the two borders together,
//   the borders shrink in proportion so the sprite never turns inside out.
// - FlipX / FlipY mirror the drawing about the node's origin (the pivot), not the
//   texture, so a flipped sprite stays where it was.
// - Tint multiplies the texels (alpha included). Mat picks the blending (material.h).
// - Sorting: see render_queue.h. Creation order (the moment AddSprite ran) breaks ties.
// - The property block holds a few named floats the material reads ("_Ash",
//   "_Flash"). Get/SetPropertyBlock copy it in and out, as the game's effects expect;
//   storage is fixed, so no call allocates.
// - Bounds() is the world-space box around the drawn quad (empty at the node's
//   position when nothing would be drawn).
// - Hint is a promise about the picture that lets the backend draw it more cheaply
//   (render_sdl.h); it never changes what is seen. Static: it rarely changes, so it
//   may be drawn once into a cached picture (the backend still notices any change).
//   Soft: its picture has no detail finer than a thirtieth of its drawn size, so it
//   may be drawn at a reduced resolution and scaled up.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/affine.h"
#include "platform/math.h"
#include "platform/texture.h"

namespace sb {

class Material;
class Node;

// A handful of named floats, fixed storage, no allocation.
class PropertyBlock {
 public:
  static constexpr int Capacity = 6;
  static constexpr int MaxNameLength = 15;

  // False (and a warning) when the block is full or the name is too long.
  bool Set(std::string_view name, float value);
  // The value, or `fallback` when the name is not set.
  float Get(std::string_view name, float fallback = 0) const;
  bool Has(std::string_view name) const { return Find(name) >= 0; }
  void Clear() { _count = 0; }
  int Count() const { return _count; }

 private:
  struct Entry {
    char Name[MaxNameLength + 1];
    float Value;
  };
  int Find(std::string_view name) const;
  std::array<Entry, Capacity> _entries{};
  int _count = 0;
};

enum class DrawMode { Simple, Sliced };
enum class DrawHint : uint8_t { Plain, Static, Soft };

// The local-space grid a sprite renderer draws: Columns x Rows vertices where vertex
// (i, j) sits at (Xs[i], Ys[j]) with texture coordinate (Us[i], Vs[j]). Simple mode is
// a 2 x 2 grid (one quad), Sliced mode 4 x 4 (nine quads). Uv is in texture space
// (0..1, v upwards).
struct SpriteMesh {
  static constexpr int MaxLines = 4;
  int Columns = 0, Rows = 0;
  std::array<float, MaxLines> Xs{}, Ys{}, Us{}, Vs{};
  int VertexCount() const { return Columns * Rows; }
  int QuadCount() const { return (Columns - 1) * (Rows - 1); }
};

class SpriteRenderer {
 public:
  explicit SpriteRenderer(Node* owner, uint32_t serial) : _owner(owner), _serial(serial) {}
  SpriteRenderer(const SpriteRenderer&) = delete;
  SpriteRenderer& operator=(const SpriteRenderer&) = delete;

  SpritePtr Sprite;  // null draws nothing
  Color Tint = Color::White();
  int SortingOrder = 0;
  DrawMode Mode = DrawMode::Simple;
  Vec2 Size{1, 1};  // world units, Sliced mode only
  bool FlipX = false, FlipY = false;
  bool Enabled = true;
  const Material* Mat = nullptr;  // null = Normal
  DrawHint Hint = DrawHint::Plain;

  void GetPropertyBlock(PropertyBlock& out) const { out = _block; }
  void SetPropertyBlock(const PropertyBlock& block) { _block = block; }
  // The block itself, for the backend (no copy).
  const PropertyBlock& Block() const { return _block; }

  // The grid to draw in the node's space; false when nothing would be drawn.
  bool BuildLocalMesh(SpriteMesh& out) const;
  // World-space box around the drawn quad.
  Rect Bounds() const;

  Node* Owner() const { return _owner; }
  // Creation stamp: the tie-break of equal sorting orders.
  uint32_t Serial() const { return _serial; }

 private:
  Node* _owner;
  uint32_t _serial;
  PropertyBlock _block;
};

}  // namespace sb
