// The draw list of the world for one camera: what is visible, in which order, where.
//
// Contract:
// - Build(camera) walks the scene from the roots, skipping inactive subtrees, and
//   keeps every Enabled sprite renderer (with a sprite) and line renderer whose node's
//   Layer is in the camera's CullingMask. Each item carries its node's world matrix,
//   computed once per node on the way down. It does not cull by the view rectangle:
//   that is the backend's business, once the geometry is known.
// - Order, back to front:
//   1. Outside any sorting group, renderers sort by SortingOrder.
//   2. An Enabled SortingGroup takes everything drawn on its node and below it and
//      sorts it as one unit, placed among its neighbours by the group's SortingOrder
//      (as if the group were one renderer). Inside, items sort by their own order;
//      a nested group is again one unit inside its parent group. Groups nested deeper
//      than MaxGroupDepth count as part of their deepest counted ancestor.
//   3. Equal orders keep creation order: the moment AddSprite / AddLine /
//      AddSortingGroup ran. Node z and hierarchy position play no part.
// - Capacity is kept between builds: once warm, Build allocates nothing.
// - Pure logic, no backend: an Android renderer can use it as is.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/affine.h"

namespace sb {

class Camera;
class LineRenderer;
class Node;
class SpriteRenderer;

struct RenderItem {
  static constexpr int MaxLevels = 4;
  const SpriteRenderer* Sprite = nullptr;  // exactly one of Sprite and Line is set
  const LineRenderer* Line = nullptr;
  Affine World;
  // (order, creation) per nesting level, outermost first, packed to compare as numbers.
  std::array<uint64_t, MaxLevels> Key{};
  int Levels = 0;
};

class RenderQueue {
 public:
  static constexpr int MaxGroupDepth = RenderItem::MaxLevels - 1;

  void Build(const Camera& camera);
  void Clear();
  int Size() const { return int(_order.size()); }
  // The i-th item back to front.
  const RenderItem& operator[](int i) const { return _items[_order[i]]; }

  static uint64_t PackKey(int order, uint32_t serial) {
    return (uint64_t(uint32_t(order) ^ 0x80000000u) << 32) | serial;
  }

 private:
  void Walk(const Node& node, const Affine& parentWorld);

  std::vector<RenderItem> _items;
  std::vector<uint32_t> _order;
  std::array<uint64_t, RenderItem::MaxLevels> _groups{};
  int _groupDepth = 0;
  uint32_t _mask = 0;
};

}  // namespace sb
