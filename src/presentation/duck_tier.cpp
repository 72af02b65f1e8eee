// How strong the duck's tool is, at a glance: from the second star colour a soft aura
// in the tier colour under its feet, from the fourth orbiting sparks, star stickers on
// the prop for its second and third star, and a prop that grows and takes the colour.
#include <algorithm>
#include <cmath>

#include "model/tiers.h"
#include "platform/scene.h"
#include "presentation/duck.h"

namespace sb {

void Duck::SetTier(int tier, Color c) {
  if (!_root.Ptr) return;
  _tierColor = c;
  _tier = tier;
  const int m = Tiers::Major(tier);
  _aura->Enabled = m > 0;
  _aura->Tint = Color(c.r, c.g, c.b, 0.35f + 0.08f * float(m));
  _aura->Owner()->LocalScale = {1.2f + 0.2f * float(m), 0.45f + 0.07f * float(m), 1};
  for (int i = 0; i < OrbitCount; ++i) {
    SpriteRenderer* o = _orbit[size_t(i)];
    o->Enabled = m > 3 || (m == 3 && i == 0);
    o->Tint = Color::Lerp(c, Color::White(), 0.3f);
  }
  if (std::max(m, 0) != _propMajor || tier != _propTierBuilt) BuildProp(_tool);
  TintProp(c, m);
  StarStickers(tier, c);
}

void Duck::TintProp(Color c, int major) {
  // Tier art is already drawn in its colours; a single picture takes half the tint of shapes.
  float a = (major < 0 || _propTierArt) ? 0.f : 0.25f + 0.12f * float(major);
  if (_propArt) a *= 0.45f;
  for (size_t i = 0; i < _propTint.size(); ++i) _propTint[i]->Tint = Color::Lerp(_propBase[i], c, Clamp01(a));
  if (major < 0)
    _propScale = 1;
  else
    _propScale = 1 + (_propTierArt ? 0.05f : 0.1f) * float(major);
}

void Duck::StarStickers(int tier, Color c) {
  for (SpriteRenderer* sr : _stickers) Scene::Destroy(sr->Owner());
  _stickers.clear();
  if (tier <= 0 || !_prop || _tool == Tool::Sprinkler || _tool == Tool::Drone) return;
  static constexpr Vec2 At[] = {{-0.1f, 0.16f}, {0.1f, 0.2f}};
  const int n = std::clamp(Tiers::Minor(tier) - 1, 0, 2);
  const Color star = Color::Lerp(c, Color::White(), 0.35f);
  for (int k = 0; k < n; ++k) {
    _stickers.push_back(
        Part("starEdge", Art::Star(), Color(0.25f, 0.18f, 0.12f, 1), _prop, At[k], {0.34f, 0.34f}, 13));
    _stickers.push_back(Part("star", Art::Star(), star, _prop, At[k], {0.26f, 0.26f}, 14));
  }
}

void Duck::AnimateTier(float dt) {
  const int m = Tiers::Major(_tier);
  _orbitT += dt;
  if (m >= 3) {
    const float pulse = 1 + 0.12f * std::sin(6 * _orbitT);
    _aura->Owner()->LocalScale = {(1.2f + 0.2f * float(m)) * pulse, (0.45f + 0.07f * float(m)) * pulse, 1};
  }
  if (m >= 5) {
    // The top colour is the rainbow, which runs on: it is read afresh every frame.
    const Color c = Tiers::Color(_tier);
    _aura->Tint = c.WithAlpha(0.75f);
    for (SpriteRenderer* o : _orbit) o->Tint = c;
  }
  for (int i = 0; i < OrbitCount; ++i) {
    const float a = 2.094f * float(i) + 3.2f * _orbitT;
    Node* n = _orbit[size_t(i)]->Owner();
    n->LocalPosition = {0.62f * std::cos(a), 0.25f + 0.3f * std::sin(a), 0};
    // On the far half of their ring the sparks pass behind the duck.
    _orbit[size_t(i)]->SortingOrder = std::sin(a) > 0 ? -4 : 20;
  }
}

}  // namespace sb
