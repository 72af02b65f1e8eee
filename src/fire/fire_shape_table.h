// The shape figures of the fire kinds, drawn when the asset folder has no fire art:
// every part is a tinted disc, triangle or square placed relative to the fire's root.
#pragma once
#include <cstdint>
#include <span>

#include "base/fire_kind.h"
#include "platform/math.h"

namespace sb {

// The outer flame of the ordinary fires.
inline constexpr Color FireOuter{1, 0.52f, 0.12f, 1};
// The same flame on the floor's big fire, a deeper red.
inline constexpr Color FireOuterBig{1, 0.35f, 0.1f, 1};

enum class FireShape : uint8_t { Circle, Triangle, Square };

struct FirePart {
  FireShape Shape = FireShape::Circle;
  Color C;                 // ignored when Body is set
  bool Body = false;       // takes the figure's body colour
  Vec2 At;                 // centre, relative to the root
  Vec2 Size{1, 1};
  int Order = 0;           // added to the fire's sort order
  float Degrees = 0;       // turned counter-clockwise
  // Sways with the fire's phase: 0 never; parts with the same number sway together,
  // number n offset by n - 1 so neighbouring parts do not move in step.
  uint8_t Wobble = 0;
};

struct FireFigure {
  Color BodyColor;
  bool RedderWhenBig = false;  // the big fire of this kind burns FireOuterBig
  std::span<const FirePart> Parts;  // the first part is the body itself
  Color Eyes;
  float EyeY = 0;
};

// The figure of a floor kind; null for the training dummy, which has none.
const FireFigure* FireFigureFor(FireKind kind);

// The crown every big fire wears, above its figure.
std::span<const FirePart> FireCrown();

}  // namespace sb
