// The shape-built fire: the figure of its kind from tinted shapes, for floors whose
// asset folder has no fire art, and a simple target for the training dummy.
#include "fire/fire_imp.h"
#include "fire/fire_shape_table.h"
#include "platform/scene.h"
#include "presentation/art.h"

namespace sb {

namespace {

const SpritePtr& ShapeSprite(FireShape s) {
  switch (s) {
    case FireShape::Triangle: return Art::Triangle();
    case FireShape::Square: return Art::Square();
    case FireShape::Circle: break;
  }
  return Art::Circle();
}

}  // namespace

SpriteRenderer* FireImp::Part(const SpritePtr& sprite, Color c, Vec2 at, Vec2 size, int order, float degrees) {
  SpriteRenderer* sr = Art::Make("part", sprite, c, Root, Vec3(at), size, order);
  sr->Owner()->LocalRotation = degrees;
  return sr;
}

void FireImp::Wobbler(SpriteRenderer* sr, float phase) {
  _wobblers.push_back(sr->Owner());
  _wobbleBase.push_back(sr->Owner()->LocalPosition.XY());
  _wobblePhase.push_back(SwayPhase(_seed, phase));
}

void FireImp::BuildShapes(int o) {
  // The wide and trio figures are built for little fires; as the floor's big fire they
  // stand tall in the plain flame's figure, so the crown sits on a head.
  const bool plain = Big && (Kind == FireKind::Wide || Kind == FireKind::Trio);
  const FireFigure* fig = FireFigureFor(plain ? FireKind::Spark : Kind);
  if (!fig) return;
  const Color body = Big && fig->RedderWhenBig ? FireOuterBig : fig->BodyColor;
  for (size_t i = 0; i < fig->Parts.size(); ++i) {
    const FirePart& p = fig->Parts[i];
    const Color c = i == 0 || p.Body ? body : p.C;
    SpriteRenderer* sr = Part(ShapeSprite(p.Shape), c, p.At, p.Size, o + p.Order, p.Degrees);
    if (p.Wobble) Wobbler(sr, float(p.Wobble - 1));
    if (i == 0) _main = sr;
  }
  _mainColor = body;
  for (float x : {-0.13f, 0.13f}) Part(Art::Circle(), fig->Eyes, {x, fig->EyeY}, {0.09f, 0.12f}, o + 2);
  if (Big)
    for (const FirePart& p : FireCrown()) Part(ShapeSprite(p.Shape), p.C, p.At, p.Size, o + p.Order, p.Degrees);
}

void FireImp::BuildTarget(int o) {
  // A round practice board on a post: red and white rings, bull's-eye in the middle.
  constexpr Color Red{0.9f, 0.25f, 0.2f, 1}, Cream{1, 0.96f, 0.88f, 1}, Wood{0.55f, 0.36f, 0.22f, 1};
  Part(Art::Square(), Wood, {0, -0.12f}, {0.14f, 0.6f}, o - 1);
  _main = Part(Art::Circle(), Red, {0, 0.4f}, {0.9f, 0.9f}, o);
  _mainColor = Red;
  Part(Art::Circle(), Cream, {0, 0.4f}, {0.64f, 0.64f}, o + 1);
  Part(Art::Circle(), Red, {0, 0.4f}, {0.4f, 0.4f}, o + 2);
  Part(Art::Circle(), Cream, {0, 0.4f}, {0.16f, 0.16f}, o + 3);
}

}  // namespace sb
