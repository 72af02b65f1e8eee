// Where the bottom dock's buttons sit: up to eight in one row; more break into rows
// of equal width, each centred, so a growing dock never runs off a narrow phone. And
// how a button's picture and badge share its square.
#pragma once
#include "platform/math.h"

namespace sb {

struct DockGrid {
  static constexpr float BadgeClear = 14;  // how far the row stands above its base line

  int Count = 0, Rows = 0, Cols = 0;
  float Cell = 0;  // width of one button's cell
  float Icon = 0;  // side of its icon
  float RowH = 0;
  float Top = 0;   // top of the first row
  float Vw = 0;

  // The grid for n buttons over a canvas vw wide, with the dock's base line at y.
  static DockGrid For(int n, float vw, float y);
  // How many buttons row `row` holds.
  int InRow(int row) const;
  // The cell's left edge and the row's top for button k (0 .. Count - 1).
  Vec2 CellAt(int k) const;
};

// How a dock button's picture and its badge share the button's icon square: the badge
// lies along the square's foot, as wide as its text, and the picture fits in the
// square above it, so a badge never hides the picture it belongs to, however small
// a full dock makes the icons.
struct DockPieces {
  static constexpr float BadgeH = 32;

  Rect Picture;  // the square the picture fills
  Rect Badge;    // empty without a badge

  // For the icon square `icon`, a picture filling `fill` of its side when there is no
  // badge, and a badge whose text is textW wide (0: no badge), at most maxW wide and
  // centred under the picture.
  static DockPieces For(Rect icon, float fill, float textW, float maxW);
};

}  // namespace sb
