#include "platform/material.h"

namespace sb {

const Material* Material::Normal() {
  static const Material m(BlendKind::Normal, "Sprites-Default");
  return &m;
}

const Material* Material::Additive() {
  static const Material m(BlendKind::Additive, "GlowAdd");
  return &m;
}

const Material* Material::AshFlash() {
  static const Material m(BlendKind::AshFlash, "AshSprite");
  return &m;
}

const Material* Material::FromShader(std::string_view name) {
  if (name == "GlowAdd") return Additive();
  if (name == "AshSprite") return AshFlash();
  return nullptr;
}

Color Material::AshOf(Color c) {
  // A slightly warm grey: burnt wood keeps a hint of red over blue.
  float grey = 0.45f * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) + 0.36f;
  return {grey, 0.97f * grey, 0.94f * grey, c.a};
}

}  // namespace sb
