// A 2D affine transform with a separate z: what a scene node's place in the world is.
//
// Contract:
// - Maps (x, y, z) to (X * x + Y * y + T.xy, ZScale * z + T.z). X and Y are the images
//   of the local axes, so rotation, non-uniform scale and the shear that appears when
//   a rotated child sits under a non-uniformly scaled parent are all exact.
// - Rotation only ever turns about z (degrees, counter-clockwise, y up): the scene is 2D.
// - Inverse() of a singular transform (a zero scale) gives the identity rather than
//   NaN, so a collapsed node maps points somewhere harmless.
// - Plain value type, no allocation; safe to copy anywhere.
#pragma once
#include <cmath>

#include "platform/math.h"

namespace sb {

struct Affine {
  Vec2 X{1, 0};  // where the local x axis lands
  Vec2 Y{0, 1};  // where the local y axis lands
  Vec3 T{};      // translation
  float ZScale = 1;

  // Translate, rotate (degrees about z), then scale: the order a node applies them.
  static Affine Trs(Vec3 pos, float degrees, Vec3 scale) {
    float s = 0, c = 1;
    if (degrees != 0) {
      float r = degrees * Deg2Rad;
      s = std::sin(r);
      c = std::cos(r);
    }
    Affine m;
    m.X = {c * scale.x, s * scale.x};
    m.Y = {-s * scale.y, c * scale.y};
    m.T = pos;
    m.ZScale = scale.z;
    return m;
  }

  Vec2 Apply(Vec2 p) const { return {X.x * p.x + Y.x * p.y + T.x, X.y * p.x + Y.y * p.y + T.y}; }
  Vec3 Apply(Vec3 p) const { return Vec3(Apply(p.XY()), ZScale * p.z + T.z); }
  // Directions ignore the translation.
  Vec2 ApplyVector(Vec2 v) const { return {X.x * v.x + Y.x * v.y, X.y * v.x + Y.y * v.y}; }

  // (this * o) applies o first, then this: parent.World * child.Local.
  Affine operator*(const Affine& o) const {
    Affine m;
    m.X = ApplyVector(o.X);
    m.Y = ApplyVector(o.Y);
    m.T = Apply(o.T);
    m.ZScale = ZScale * o.ZScale;
    return m;
  }

  float Determinant() const { return X.x * Y.y - Y.x * X.y; }

  Affine Inverse() const {
    float det = Determinant();
    if (std::fabs(det) < 1e-12f || ZScale == 0) return {};
    Affine m;
    m.X = {Y.y / det, -X.y / det};
    m.Y = {-Y.x / det, X.x / det};
    Vec2 t = m.ApplyVector(T.XY());
    m.T = {-t.x, -t.y, -T.z / ZScale};
    m.ZScale = 1 / ZScale;
    return m;
  }

  // Counter-clockwise angle of the x axis, in degrees.
  float RotationDegrees() const { return std::atan2(X.y, X.x) * Rad2Deg; }
};

}  // namespace sb
