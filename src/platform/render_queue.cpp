/*
 * Flattens the scene tree into draw items, then sorts indices to them back to front. Walk goes
 * depth first, handing world matrices down and keeping the enclosing groups' keys on a stack that
 * each item copies. Build sets the mask first because Walk tests layers against it.
 */
#include "platform/render_queue.h"

#include <algorithm>

#include "platform/scene.h"

namespace sb {

void RenderQueue::Clear() {
  _items.clear();
  _order.clear();
  _groupDepth = 0;
}

void RenderQueue::Build(const Camera& camera) {
  Clear();
  _mask = camera.CullingMask;
  const Affine identity;
  for (const Node* root : Scene::Roots()) Walk(*root, identity);

  for (uint32_t i = 0; i < _items.size(); ++i) _order.push_back(i);
  const RenderItem* items = _items.data();
  std::sort(_order.begin(), _order.end(), [items](uint32_t a, uint32_t b) {
    const RenderItem& x = items[a];
    const RenderItem& y = items[b];
    // The first differing level decides: a sprite of order 9 inside a group of order 2 still sorts
    // before an ungrouped sprite of order 3.
    int n = std::min(x.Levels, y.Levels);
    for (int k = 0; k < n; ++k)
      if (x.Key[k] != y.Key[k]) return x.Key[k] < y.Key[k];
    return x.Levels < y.Levels;  // unreachable: the last level is a unique renderer
  });
}

void RenderQueue::Walk(const Node& node, const Affine& parentWorld) {
  if (!node.ActiveSelf()) return;
  const Affine world = parentWorld * node.LocalMatrix();

  bool grouped = false;
  const SortingGroup* group = node.SortingGroup();
  // The depth limit leaves the last key slot free for the renderer's own key.
  if (group && group->Enabled && _groupDepth < MaxGroupDepth) {
    _groups[_groupDepth++] = PackKey(group->SortingOrder, group->Serial());
    grouped = true;
  }

  // A masked-out layer hides only this node's renderers; its group and children still count.
  if (((_mask >> (node.Layer & 31)) & 1u) != 0) {
    auto push = [&](const SpriteRenderer* s, const LineRenderer* l, int order, uint32_t serial) {
      RenderItem& it = _items.emplace_back();
      it.Sprite = s;
      it.Line = l;
      it.World = world;
      for (int k = 0; k < _groupDepth; ++k) it.Key[k] = _groups[k];
      it.Key[_groupDepth] = PackKey(order, serial);
      it.Levels = _groupDepth + 1;
    };
    const SpriteRenderer* s = node.Sprite();
    if (s && s->Enabled && s->Sprite && s->Sprite->Tex) push(s, nullptr, s->SortingOrder, s->Serial());
    const LineRenderer* l = node.Line();
    if (l && l->Enabled && l->Points.size() >= 2) push(nullptr, l, l->SortingOrder, l->Serial());
  }

  for (const Node* c : node.Children()) Walk(*c, world);
  // Pop only what this node pushed, so siblings see their parent's groups.
  if (grouped) --_groupDepth;
}

}  // namespace sb
