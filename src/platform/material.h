// Materials: how a renderer's pixels combine with what is already on screen.
//
// Contract:
// - There are exactly three built-in materials, alive for the whole process:
//   Normal (straight-alpha blending: src * a + dst * (1 - a)), Additive
//   (src * a + dst: glows and sparks) and AshFlash (a burning sprite).
// - FromShader maps the asset shader names to them: "GlowAdd" -> Additive,
//   "AshSprite" -> AshFlash; any other name gives null (the caller falls back to
//   Normal). A renderer with a null material draws as Normal.
// - AshFlash reads two floats from the renderer's property block, both clamped to
//   0..1: "_Ash" fades each texel towards its ash grey, "_Flash" then fades the
//   result towards white. The tint colours only the un-ashed texel; the texel's
//   alpha (times the tint's alpha) is kept throughout. Per texel:
//     grey  = 0.45 * (0.3 r + 0.59 g + 0.11 b) + 0.36
//     ash   = (grey, 0.97 grey, 0.94 grey)
//     rgb   = lerp(lerp(texel.rgb * tint.rgb, ash, _Ash), white, _Flash)
//   How a backend achieves this is its own business (render_sdl.h explains the SDL way).
// - Lines have no property block: an AshFlash line draws as Normal.
// - No allocation, no backend needed; materials compare by address.
// - Leaves out: user-made materials and shaders, and premultiplied alpha.
#pragma once
#include <string_view>

#include "platform/math.h"

namespace sb {

enum class BlendKind { Normal, Additive, AshFlash };

class Material {
 public:
  static const Material* Normal();
  static const Material* Additive();
  static const Material* AshFlash();
  // The built-in material for an asset shader name, or null for any other name.
  static const Material* FromShader(std::string_view name);

  // The ash colour a texel of colour c turns into (alpha is c's).
  static Color AshOf(Color c);

  BlendKind Kind() const { return _kind; }
  const char* Name() const { return _name; }

  Material(const Material&) = delete;
  Material& operator=(const Material&) = delete;

 private:
  constexpr Material(BlendKind kind, const char* name) : _kind(kind), _name(name) {}
  BlendKind _kind;
  const char* _name;
};

// The material a renderer actually draws with: null counts as Normal.
inline BlendKind BlendOf(const Material* m) { return m ? m->Kind() : BlendKind::Normal; }

}  // namespace sb
