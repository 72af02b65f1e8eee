// Asset sprites, the scene-node factory, the materials and the white texture.
#include "presentation/art.h"

#include <algorithm>

#include "platform/assets.h"
#include "platform/material.h"
#include "platform/scene.h"
#include "presentation/palette.h"

namespace sb {

SpritePtr Art::Load(std::string_view name) {
  if (auto it = _slots.find(name); it != _slots.end()) return it->second;
  std::string key(name);
  SpritePtr sprite;
  if (TexturePtr tex = Assets::LoadImage("Art/" + key)) {
    tex->Wrap = WrapMode::Clamp;
    // The longer side is one world unit, so callers scale pictures by plain sizes.
    float ppu = float(std::max(tex->Width(), tex->Height()));
    sprite = Sprite::Whole(std::move(tex), ppu);
    sprite->Name = key;
  }
  // A missing picture is remembered too, so the folder is asked only once per name.
  _slots.emplace(std::move(key), sprite);
  return sprite;
}

std::optional<std::vector<SpritePtr>> Art::Frames(std::string_view prefix, int n) {
  std::vector<SpritePtr> frames;
  frames.reserve(size_t(std::max(n, 0)));
  std::string name;
  for (int i = 0; i < n; ++i) {
    name.assign(prefix);
    name += '_';
    name += std::to_string(i);
    SpritePtr s = Load(name);
    if (!s) return std::nullopt;
    frames.push_back(std::move(s));
  }
  return frames;
}

bool Art::IsShape(const Sprite* s) {
  if (!s) return false;
  for (const SpritePtr* shape :
       {&_circle, &_square, &_triangle, &_ring, &_soft, &_glow, &_streak, &_beam, &_star})
    if (shape->get() == s) return true;
  return false;
}

SpriteRenderer* Art::Make(std::string_view name, SpritePtr sprite, Color color, Node* parent, Vec3 localPos,
                          Vec2 scale, int order) {
  // Created straight under the parent, so the local transform is exactly what is given.
  Node* node = Scene::Create(name, parent);
  node->LocalPosition = localPos;
  node->LocalScale = {scale.x, scale.y, 1};
  SpriteRenderer* sr = node->AddSprite();
  sr->Sprite = std::move(sprite);
  sr->Tint = color;
  sr->SortingOrder = order;
  return sr;
}

const Material* Art::AddMat() {
  // Asked again while missing: the glow is optional and costs nothing to retry.
  if (!_addMat) _addMat = Assets::LoadShader("GlowAdd");
  return _addMat;
}

void Art::UseAdd(SpriteRenderer* sr) {
  if (!sr) return;
  if (const Material* m = AddMat()) sr->Mat = m;
}

const Material* Art::AshMat() {
  if (!_ashTried) {
    _ashTried = true;
    _ashMat = Assets::LoadShader("AshSprite");
  }
  return _ashMat;
}

void Art::UseAsh(SpriteRenderer* sr) {
  if (!sr) return;
  if (const Material* m = AshMat()) sr->Mat = m;
}

void Art::SetAsh(SpriteRenderer* sr, float ash, float flash) {
  if (!sr) return;
  const Material* m = AshMat();
  if (m && sr->Mat == m) {
    // One shared block is read, changed and written back: nothing allocates per call.
    sr->GetPropertyBlock(_mpb);
    _mpb.Set("_Ash", ash);
    _mpb.Set("_Flash", flash);
    sr->SetPropertyBlock(_mpb);
    return;
  }
  // Without the shader the whole sprite is tinted towards the ash grey of white, then
  // towards white by the flash.
  const Color w = Palette::Ash(Color::White());
  const float a = Clamp01(ash);
  Color tint{1 + (w.r - 1) * a, 1 + (w.g - 1) * a, 1 + (w.b - 1) * a, 1 + (w.a - 1) * a};
  sr->Tint = Color::Lerp(tint, Color::White(), Clamp01(flash));
}

const TexturePtr& Art::White() {
  if (!_white) {
    _white = std::make_shared<Texture>(1, 1);
    _white->SetPixel(0, 0, Color::White());
    _white->Name = "white";
  }
  return _white;
}

void Art::Reset() {
  for (SpritePtr* shape : {&_circle, &_square, &_triangle, &_ring, &_soft, &_glow, &_streak, &_beam, &_star})
    shape->reset();
  _slots.clear();
  _pillTex.reset();
  _pills.clear();
  _glyphs.clear();
  _critGlyphs.clear();
  _hasGlyphs = -1;
  _headAnchor.clear();
  _headTried = false;
  for (auto& look : _duck) look.reset();
  _duckTried = false;
  _addMat = nullptr;
  _ashMat = nullptr;
  _ashTried = false;
  _mpb.Clear();
  _white.reset();
}

}  // namespace sb
