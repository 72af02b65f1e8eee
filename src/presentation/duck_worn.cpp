// The wardrobe on the shape duck: helmet skins recolour its helmet, the bald look takes
// the helmet off, and each hat can be drawn from a few shapes when its picture is missing.
#include "platform/scene.h"
#include "presentation/duck.h"

namespace sb {

namespace {

// Helmet and badge colours of the eight helmet skins.
constexpr std::array<std::array<Color, 2>, Duck::HelmetSkins> SkinColors = {{
    {{{1, 0.55f, 0.3f, 1}, {1, 0.9f, 0.5f, 1}}},       // sunset
    {{{0.45f, 0.78f, 1, 1}, {1, 1, 1, 1}}},            // water drop
    {{{0.5f, 0.82f, 0.35f, 1}, {0.95f, 1, 0.6f, 1}}},  // sprout
    {{{1, 0.52f, 0.72f, 1}, {1, 0.95f, 0.95f, 1}}},    // flower pink
    {{{0.18f, 0.2f, 0.45f, 1}, {1, 0.95f, 0.55f, 1}}}, // night sky
    {{{0.25f, 0.62f, 0.3f, 1}, {0.95f, 0.3f, 0.35f, 1}}},  // watermelon
    {{{1, 0.78f, 0.15f, 1}, {1, 1, 0.85f, 1}}},        // gold
    {{{0.7f, 0.45f, 0.95f, 1}, {0.45f, 0.95f, 0.9f, 1}}},  // rainbow
}};

using Sh = Duck::HatPart::Shape;
using HatPart = Duck::HatPart;

// Each hat as parts around the crown of the bald head, largest first.
const std::vector<HatPart>& HatTable(int look) {
  static const Color white{1, 1, 1, 1}, ink{0.12f, 0.1f, 0.08f, 1};
  static const std::array<std::vector<HatPart>, Duck::HatShapes> hats = {{
      // frog: a green dome with two eyes on top
      {{Sh::Circle, {0.4f, 0.75f, 0.3f, 1}, {0, 0}, {0.66f, 0.4f}, 0},
       {Sh::Circle, white, {-0.17f, 0.18f}, {0.2f, 0.2f}, 0},
       {Sh::Circle, white, {0.17f, 0.18f}, {0.2f, 0.2f}, 0},
       {Sh::Circle, ink, {-0.15f, 0.18f}, {0.09f, 0.1f}, 0},
       {Sh::Circle, ink, {0.19f, 0.18f}, {0.09f, 0.1f}, 0}},
      // toast: a golden slice with a pale middle
      {{Sh::Square, {0.82f, 0.55f, 0.28f, 1}, {0, 0.06f}, {0.6f, 0.36f}, 0},
       {Sh::Circle, {0.82f, 0.55f, 0.28f, 1}, {-0.16f, 0.22f}, {0.32f, 0.22f}, 0},
       {Sh::Circle, {0.82f, 0.55f, 0.28f, 1}, {0.16f, 0.22f}, {0.32f, 0.22f}, 0},
       {Sh::Square, {1, 0.9f, 0.65f, 1}, {0, 0.08f}, {0.46f, 0.24f}, 0}},
      // bunny: a white cap with two tall ears
      {{Sh::Circle, {0.97f, 0.96f, 0.95f, 1}, {-0.13f, 0.32f}, {0.14f, 0.46f}, 12},
       {Sh::Circle, {0.97f, 0.96f, 0.95f, 1}, {0.13f, 0.32f}, {0.14f, 0.46f}, -12},
       {Sh::Circle, {1, 0.7f, 0.75f, 1}, {-0.13f, 0.32f}, {0.06f, 0.3f}, 12},
       {Sh::Circle, {1, 0.7f, 0.75f, 1}, {0.13f, 0.32f}, {0.06f, 0.3f}, -12},
       {Sh::Circle, {0.97f, 0.96f, 0.95f, 1}, {0, 0}, {0.66f, 0.38f}, 0}},
      // chick: a yellow dome with a tuft and a little beak
      {{Sh::Circle, {1, 0.9f, 0.35f, 1}, {0, 0}, {0.64f, 0.4f}, 0},
       {Sh::Triangle, {1, 0.8f, 0.2f, 1}, {0, 0.24f}, {0.12f, 0.16f}, 0},
       {Sh::Triangle, {1, 0.8f, 0.2f, 1}, {0.08f, 0.22f}, {0.1f, 0.13f}, -25},
       {Sh::Triangle, {1, 0.55f, 0.15f, 1}, {0.34f, -0.02f}, {0.12f, 0.1f}, -90}},
      // chef: a tall white toque
      {{Sh::Square, {0.97f, 0.97f, 0.97f, 1}, {0, 0.02f}, {0.46f, 0.2f}, 0},
       {Sh::Circle, {0.97f, 0.97f, 0.97f, 1}, {-0.14f, 0.26f}, {0.3f, 0.3f}, 0},
       {Sh::Circle, {0.97f, 0.97f, 0.97f, 1}, {0.14f, 0.26f}, {0.3f, 0.3f}, 0},
       {Sh::Circle, {0.97f, 0.97f, 0.97f, 1}, {0, 0.34f}, {0.34f, 0.32f}, 0}},
      // bear: a brown dome with round ears
      {{Sh::Circle, {0.55f, 0.36f, 0.22f, 1}, {-0.22f, 0.16f}, {0.2f, 0.2f}, 0},
       {Sh::Circle, {0.55f, 0.36f, 0.22f, 1}, {0.22f, 0.16f}, {0.2f, 0.2f}, 0},
       {Sh::Circle, {0.55f, 0.36f, 0.22f, 1}, {0, 0}, {0.66f, 0.4f}, 0},
       {Sh::Circle, {0.85f, 0.65f, 0.45f, 1}, {0.18f, 0.02f}, {0.16f, 0.12f}, 0}},
      // cat: a grey dome with pointed ears
      {{Sh::Triangle, {0.6f, 0.6f, 0.65f, 1}, {-0.2f, 0.2f}, {0.2f, 0.24f}, 10},
       {Sh::Triangle, {0.6f, 0.6f, 0.65f, 1}, {0.2f, 0.2f}, {0.2f, 0.24f}, -10},
       {Sh::Circle, {0.6f, 0.6f, 0.65f, 1}, {0, 0}, {0.66f, 0.4f}, 0},
       {Sh::Triangle, {1, 0.7f, 0.75f, 1}, {-0.2f, 0.2f}, {0.09f, 0.12f}, 10},
       {Sh::Triangle, {1, 0.7f, 0.75f, 1}, {0.2f, 0.2f}, {0.09f, 0.12f}, -10}},
      // pumpkin: an orange round with a green stem
      {{Sh::Circle, {1, 0.55f, 0.15f, 1}, {0, 0.02f}, {0.7f, 0.44f}, 0},
       {Sh::Circle, {0.9f, 0.45f, 0.1f, 1}, {0, 0.02f}, {0.22f, 0.42f}, 0},
       {Sh::Square, {0.35f, 0.6f, 0.25f, 1}, {0, 0.25f}, {0.07f, 0.14f}, -10}},
      // strawberry: a red cap with seeds and green leaves
      {{Sh::Circle, {0.95f, 0.25f, 0.3f, 1}, {0, 0}, {0.66f, 0.42f}, 0},
       {Sh::Circle, {1, 0.9f, 0.5f, 1}, {-0.14f, 0.02f}, {0.05f, 0.06f}, 0},
       {Sh::Circle, {1, 0.9f, 0.5f, 1}, {0.1f, 0.08f}, {0.05f, 0.06f}, 0},
       {Sh::Circle, {1, 0.9f, 0.5f, 1}, {0.16f, -0.06f}, {0.05f, 0.06f}, 0},
       {Sh::Triangle, {0.35f, 0.7f, 0.3f, 1}, {-0.08f, 0.2f}, {0.16f, 0.12f}, 30},
       {Sh::Triangle, {0.35f, 0.7f, 0.3f, 1}, {0.08f, 0.2f}, {0.16f, 0.12f}, -30}},
      // pirate: a black bicorne with a white skull
      {{Sh::Circle, {0.15f, 0.13f, 0.14f, 1}, {0, 0.02f}, {0.8f, 0.3f}, 0},
       {Sh::Circle, {0.15f, 0.13f, 0.14f, 1}, {0, 0.14f}, {0.46f, 0.34f}, 0},
       {Sh::Circle, {0.95f, 0.95f, 0.92f, 1}, {0.04f, 0.12f}, {0.14f, 0.13f}, 0},
       {Sh::Square, {0.9f, 0.75f, 0.2f, 1}, {0, -0.08f}, {0.72f, 0.04f}, 0}},
      // wizard: a tall purple cone with a star
      {{Sh::Triangle, {0.45f, 0.3f, 0.8f, 1}, {-0.02f, 0.26f}, {0.5f, 0.66f}, 8},
       {Sh::Circle, {0.45f, 0.3f, 0.8f, 1}, {0, -0.02f}, {0.8f, 0.18f}, 0},
       {Sh::Circle, {1, 0.9f, 0.35f, 1}, {0.04f, 0.22f}, {0.12f, 0.12f}, 0}},
      // crown: gold with three points and a red jewel
      {{Sh::Square, {1, 0.8f, 0.2f, 1}, {0, 0.02f}, {0.56f, 0.2f}, 0},
       {Sh::Triangle, {1, 0.8f, 0.2f, 1}, {-0.2f, 0.18f}, {0.16f, 0.2f}, 0},
       {Sh::Triangle, {1, 0.8f, 0.2f, 1}, {0, 0.2f}, {0.16f, 0.24f}, 0},
       {Sh::Triangle, {1, 0.8f, 0.2f, 1}, {0.2f, 0.18f}, {0.16f, 0.2f}, 0},
       {Sh::Circle, {0.9f, 0.2f, 0.3f, 1}, {0, 0.03f}, {0.1f, 0.1f}, 0}},
  }};
  return hats[size_t(look)];
}

}  // namespace

Color Duck::SkinHelmetColor(int set) {
  const int k = set - FirstHelmetSkin;
  return k >= 0 && k < HelmetSkins ? SkinColors[size_t(k)][0] : Color::White();
}

std::span<const Duck::HatPart> Duck::HatParts(int look) {
  if (look < 0 || look >= HatShapes) return {};
  return HatTable(look);
}

const SpritePtr& Duck::HatPartSprite(HatPart::Shape s) {
  return s == Sh::Circle ? Art::Circle() : s == Sh::Square ? Art::Square() : Art::Triangle();
}

void Duck::ShapeSkin(int set) {
  const bool bald = set == BaldLook;
  const int k = set - FirstHelmetSkin;
  const bool skin = k >= 0 && k < HelmetSkins;
  const Color helmet = skin ? SkinColors[size_t(k)][0] : _helmetColor;
  const Color badge = skin ? SkinColors[size_t(k)][1] : BadgeColor;
  for (int i = 0; i < 3; ++i) {
    SpriteRenderer* sr = _helmetParts[size_t(i)];
    if (!sr) continue;
    sr->Enabled = !bald;
    sr->Tint = i == 2 ? badge : helmet;
  }
  _bald = bald;
}

bool Duck::HelmetShown() const { return _helmetParts[0] ? _helmetParts[0]->Enabled : UsesFrames(); }

Color Duck::HelmetColor() const { return _helmetParts[0] ? _helmetParts[0]->Tint : _helmetColor; }

void Duck::SetHatShape(int look) {
  if (!_root.Ptr) return;
  if (_shapeHat) Scene::Destroy(_shapeHat);
  _shapeHat = nullptr;
  if (_frames || look < 0 || look >= HatShapes) return;
  // On the bald head, where the helmet would sit, in front of the head.
  _shapeHat = Scene::Create("shapeHat", _body);
  _shapeHat->LocalPosition = {0.24f, 0.8f, 0};
  int order = 10;
  for (const HatPart& p : HatParts(look)) Part("hatPart", HatPartSprite(p.Kind), p.C, _shapeHat, p.Pos, p.Scale, order++, p.Rot);
}

}  // namespace sb
