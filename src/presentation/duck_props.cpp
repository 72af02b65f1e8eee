// The tool the duck holds: a picture when the art folder has one, otherwise a little
// figure of shapes per tool, plus the hose's trailing line and the sprinkler hat's art.
#include <algorithm>

#include "model/tiers.h"
#include "model/tools.h"
#include "platform/scene.h"
#include "presentation/duck.h"
#include "presentation/world.h"

namespace sb {

void Duck::SetTool(Tool t) {
  if (!_root.Ptr) return;
  _tool = Tools::IsValid(t) ? t : Tool::Cup;
  _hat->SetActive(_tool == Tool::Sprinkler);
  BuildProp(_tool);
  TintProp(_tierColor, Tiers::Major(_tier));
}

void Duck::ClearProp() {
  // The stickers hang under the prop and go with it.
  if (_prop) Scene::Destroy(_prop);
  for (Node* n : _rope) Scene::Destroy(n);
  _prop = nullptr;
  _rope.clear();
  _ropePts.clear();
  _propTint.clear();
  _propBase.clear();
  _stickers.clear();
  _propWater = _propBalloon = _propLight = nullptr;
}

SpriteRenderer* Duck::PropPart(const SpritePtr& sp, Color c, Vec2 pos, Vec2 size, int order, bool tinted,
                               float rot, Node* parent) {
  SpriteRenderer* sr = Part("p", sp, c, parent ? parent : _prop, pos, size, order, rot);
  if (tinted) {
    _propTint.push_back(sr);
    _propBase.push_back(c);
  }
  return sr;
}

void Duck::BuildProp(Tool t) {
  ClearProp();
  _prop = Scene::Create("prop", _root.Ptr);
  const int major = std::max(0, Tiers::Major(_tier));
  _propMajor = major;
  _propTierBuilt = _tier;

  SpritePtr sprite, tierArt;
  if (t == Tool::Drone) {
    // The drone flies on its own; the duck holds its remote.
    sprite = Art::Load("tool_drone_remote");
  } else {
    const auto names = Tools::SpriteNames(t, _tier);
    tierArt = Art::Load(names[0]);
    if (!tierArt) tierArt = Art::Load(names[1]);
    sprite = tierArt ? tierArt : Art::Load(names[2]);
  }
  _propTierArt = tierArt != nullptr;
  // The sprinkler's tier art is worn on the head rather than held.
  BuildHatArt(t == Tool::Sprinkler ? tierArt : nullptr);

  _propArt = sprite && t != Tool::Sprinkler;
  if (_propArt) {
    const float h = std::max(0.01f, sprite->Size().y);
    const float k = LookOf(t).ArtH / h;
    PropPart(sprite, Color::White(), {0, 0}, {k, k}, 10, true);
    if (t == Tool::Hose) BuildRope();
  } else {
    BuildShapeProp(t);
  }
  // Stickers follow every rebuild, so a tool switch keeps the stars of the tier.
  StarStickers(_tier, Tiers::Color(_tier));
}

void Duck::BuildShapeProp(Tool t) {
  const SpritePtr &sq = Art::Square(), &ci = Art::Circle(), &tri = Art::Triangle();
  const Color white = Color::White();
  switch (t) {
    case Tool::Cup: {
      const Color cup(0.92f, 0.97f, 1, 1);
      PropPart(sq, cup, {0, 0}, {0.24f, 0.3f}, 10, false);
      _propWater = PropPart(sq, Color(0.45f, 0.75f, 1, 1), {0, -0.04f}, {0.2f, 0.18f}, 11, false);
      PropPart(sq, white, {0, 0.15f}, {0.28f, 0.04f}, 12, false);
      PropPart(sq, cup, {-0.15f, 0.02f}, {0.06f, 0.16f}, 10, false);
      break;
    }
    case Tool::Extinguisher:
      PropPart(sq, Color(0.92f, 0.28f, 0.25f, 1), {-0.02f, 0}, {0.22f, 0.36f}, 10, true);
      PropPart(sq, Color(0.75f, 0.76f, 0.8f, 1), {-0.02f, 0.21f}, {0.12f, 0.07f}, 11, false);
      PropPart(sq, Color(0.18f, 0.18f, 0.2f, 1), {0.16f, 0.16f}, {0.22f, 0.06f}, 11, false);
      PropPart(sq, white, {-0.02f, 0.02f}, {0.16f, 0.08f}, 11, false);
      break;
    case Tool::WaterGun:
      PropPart(sq, Color(1, 0.58f, 0.3f, 1), {0.06f, 0}, {0.42f, 0.16f}, 10, true);
      PropPart(sq, Color(0.35f, 0.7f, 0.95f, 1), {0.34f, 0.02f}, {0.18f, 0.08f}, 11, true);
      PropPart(ci, Color(0.45f, 0.75f, 1, 1), {0.02f, 0.15f}, {0.2f, 0.2f}, 11, false);
      PropPart(sq, Color(0.85f, 0.45f, 0.2f, 1), {-0.06f, -0.13f}, {0.08f, 0.16f}, 9, false);
      break;
    case Tool::Balloon:
      _propBalloon = PropPart(ci, Color(1, 0.55f, 0.75f, 1), {0, 0.08f}, {0.34f, 0.4f}, 10, true);
      // The shine sits inside the balloon, in its own (squashed) space.
      PropPart(ci, Color(1, 1, 1, 0.7f), {-0.12f, 0.15f}, {0.25f, 0.2f}, 11, false, 0, _propBalloon->Owner());
      PropPart(tri, Color(0.85f, 0.4f, 0.6f, 1), {0, -0.14f}, {0.09f, 0.07f}, 10, false);
      break;
    case Tool::Hose:
      PropPart(sq, Color(0.88f, 0.72f, 0.32f, 1), {0.12f, 0}, {0.3f, 0.1f}, 10, true);
      PropPart(sq, Color(0.7f, 0.55f, 0.22f, 1), {0.3f, 0}, {0.08f, 0.15f}, 11, true);
      BuildRope();
      break;
    case Tool::Cannon: {
      PropPart(ci, Color(0.9f, 0.32f, 0.3f, 1), {-0.3f, 0.06f}, {0.32f, 0.4f}, 9, false);
      PropPart(sq, Color(0.3f, 0.42f, 0.72f, 1), {0.18f, 0}, {0.82f, 0.26f}, 10, true);
      const Color band(0.2f, 0.26f, 0.45f, 1);
      PropPart(sq, band, {0.02f, 0}, {0.06f, 0.3f}, 11, false);
      PropPart(sq, band, {0.38f, 0}, {0.06f, 0.3f}, 11, false);
      PropPart(sq, Color(0.25f, 0.34f, 0.6f, 1), {0.62f, 0}, {0.1f, 0.34f}, 11, true);
      break;
    }
    case Tool::Foam:
      PropPart(ci, Color(1, 0.82f, 0.35f, 1), {-0.12f, 0.02f}, {0.3f, 0.3f}, 10, true);
      PropPart(sq, Color(0.55f, 0.58f, 0.66f, 1), {0.14f, 0}, {0.34f, 0.12f}, 11, true);
      PropPart(sq, Color(0.4f, 0.43f, 0.5f, 1), {0.33f, 0}, {0.08f, 0.22f}, 12, false);
      PropPart(ci, white, {0.42f, 0.02f}, {0.12f, 0.12f}, 12, false);
      break;
    case Tool::Mortar: {
      // A stubby tube on a base plate, its mouth up and forward where the shell leaves
      // (the muzzle point, (0.42, 0.38) in prop space); it stands on the floor beside
      // the duck and is carried small while walking.
      const Color steel(0.32f, 0.36f, 0.42f, 1), dark(0.2f, 0.23f, 0.28f, 1);
      PropPart(sq, steel, {0.06f, -0.41f}, {0.56f, 0.08f}, 9, false);
      PropPart(sq, dark, {0.3f, -0.18f}, {0.05f, 0.46f}, 9, false, -22);
      PropPart(sq, Color(0.36f, 0.58f, 0.46f, 1), {0.19f, 0.02f}, {0.84f, 0.24f}, 10, true, 57);
      PropPart(sq, dark, {0.08f, -0.15f}, {0.06f, 0.28f}, 11, false, 57);
      PropPart(sq, Color(0.28f, 0.46f, 0.36f, 1), {0.4f, 0.35f}, {0.09f, 0.3f}, 11, true, 57);
      PropPart(ci, dark, {0.42f, 0.38f}, {0.16f, 0.07f}, 12, false, 57 - 90);
      PropPart(ci, Color(1, 0.86f, 0.3f, 1), {0.2f, 0.03f}, {0.1f, 0.1f}, 11, false);
      break;
    }
    case Tool::Drone: {
      // The remote: a small console with two sticks and an antenna whose light blinks.
      PropPart(sq, Color(0.2f, 0.2f, 0.24f, 1), {0.09f, 0.14f}, {0.025f, 0.2f}, 9, false, -12);
      PropPart(sq, Color(0.3f, 0.36f, 0.48f, 1), {0, 0}, {0.28f, 0.16f}, 10, true);
      PropPart(ci, Color(0.3f, 0.36f, 0.48f, 1), {-0.13f, -0.02f}, {0.1f, 0.14f}, 10, true);
      PropPart(ci, Color(0.3f, 0.36f, 0.48f, 1), {0.13f, -0.02f}, {0.1f, 0.14f}, 10, true);
      PropPart(ci, Color(0.12f, 0.12f, 0.15f, 1), {-0.065f, 0.02f}, {0.07f, 0.07f}, 11, false);
      PropPart(ci, Color(0.12f, 0.12f, 0.15f, 1), {0.065f, 0.02f}, {0.07f, 0.07f}, 11, false);
      PropPart(sq, Color(0.5f, 0.9f, 1, 1), {0, -0.045f}, {0.08f, 0.035f}, 11, false);
      _propLight = PropPart(ci, Color(1, 0.3f, 0.25f, 1), {0.11f, 0.245f}, {0.06f, 0.06f}, 11, false);
      break;
    }
    default:
      break;  // the sprinkler sits on the helmet: nothing in the hands
  }
}

void Duck::BuildRope() {
  // The hose trails behind the duck over the floor; its segments sort by their own height.
  const Vec2 at = RootPos();
  _ropePts.resize(RopePoints);
  _rope.reserve(RopePoints);
  for (int j = 0; j < RopePoints; ++j) {
    const Vec2 p = at + Vec2(-0.25f * float(j), -0.3f);
    _ropePts[size_t(j)] = p;
    SpriteRenderer* sr = Art::Make("rope", Art::Square(), Color(0.38f, 0.66f, 0.38f, 1), nullptr, Vec3(p),
                                   {0.3f, 0.09f}, World::Order(p.y) - 2);
    _rope.push_back(sr->Owner());
  }
}

void Duck::BuildHatArt(const SpritePtr& art) {
  if (_hatArt) Scene::Destroy(_hatArt->Owner());
  _hatArt = nullptr;
  for (SpriteRenderer* sr : _hatShapes)
    if (sr) sr->Enabled = !art;
  if (!art) return;
  _hatBase = 0.75f / std::max(0.01f, art->Size().y);
  _hatArt = Art::Make("hatArt", art, Color::White(), _hat, Vec3(0, 0.22f), {_hatBase, _hatBase}, 12);
}

}  // namespace sb
