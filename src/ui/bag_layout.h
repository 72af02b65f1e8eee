// Where the bag panel's pieces lie, from the panel rectangle: three member cards in a
// row, then four rows of five bag slots, then the two buttons at the bottom.
#pragma once
#include "platform/math.h"

namespace sb {

struct BagLayout {
  static constexpr float Margin = 16;
  static constexpr float CardH = 290;
  static constexpr int Columns = 5;

  Rect P;
  float Cw = 0, Cy = 0;          // member card width and top
  float Gw = 0, Gy = 0, Gh = 0;  // slot width, top of the first row, slot height

  static BagLayout For(Rect p);
  Rect Member(int i) const;
  Rect Slot(int k) const;
  // The draw and auto-merge buttons.
  Rect DrawButton() const;
  Rect MergeButton() const;
};

}  // namespace sb
