/*
 * Turns the panel rectangle into shared sizes once, in For; the accessors then place cards, slots
 * and buttons by arithmetic, without checking indices.
 */
#include "ui/bag_layout.h"

#include <algorithm>

namespace sb {

BagLayout BagLayout::For(Rect p) {
  BagLayout l;
  l.P = p;
  l.Cw = (p.w - 64) / 3;
  l.Cy = p.y + 108;
  // Five slots and six 16-unit margins fill the width, hence 96.
  l.Gw = (p.w - 96) / 5;
  l.Gy = l.Cy + 310;
  l.Gh = std::clamp((p.y + p.h - 124 - l.Gy) * 0.25f - 12, 110.f, 200.f);
  return l;
}

Rect BagLayout::Member(int i) const { return {P.x + Margin + (Margin + Cw) * float(i), Cy, Cw, CardH}; }

Rect BagLayout::Slot(int k) const {
  return {P.x + Margin + (Margin + Gw) * float(k % Columns), Gy + (Gh + 12) * float(k / Columns), Gw, Gh};
}

Rect BagLayout::DrawButton() const {
  const float bw = (P.w - 48) / 2;
  return {P.x + 16, P.y + P.h - 112, bw, 96};
}

Rect BagLayout::MergeButton() const {
  const float bw = (P.w - 48) / 2;
  return {P.x + 32 + bw, P.y + P.h - 112, bw, 96};
}

}  // namespace sb
