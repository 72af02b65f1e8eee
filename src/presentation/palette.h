// The colours the world and the effects share, so a coin in the counter and a coin in
// flight are the same yellow. A static table: fixed for the whole run.
#pragma once
#include <array>

#include "platform/math.h"

namespace sb {

struct Palette {
  static constexpr Color Line{0.22f, 0.17f, 0.14f, 1};   // outlines of floors and roofs
  static constexpr Color Water{0.36f, 0.78f, 0.98f, 1};  // water shots and splashes
  static constexpr Color FireInner{1, 0.86f, 0.3f, 1};   // inner flame of a fire
  static constexpr Color Coin{1, 0.8f, 0.2f, 1};         // coin icons and flying coins
  static constexpr Color Duck{1, 0.88f, 0.3f, 1};        // body of the shape-built duck
  static constexpr std::array<Color, 3> Helmets = {      // squad member 0, 1, 2
      Color{0.93f, 0.25f, 0.22f, 1}, Color{0.25f, 0.55f, 0.95f, 1}, Color{0.3f, 0.75f, 0.35f, 1}};
  static constexpr Color Beak{1, 0.55f, 0.15f, 1};      // beak and feet of the shape-built duck
  static constexpr Color DamageText{1, 1, 1, 1};        // damage numbers
  static constexpr Color CoinText{1, 0.86f, 0.25f, 1};  // coin numbers

  // The warm grey c turns into when it burns, by luminance; alpha is kept. The ash
  // material uses the same grey, so the tint fallback matches the shader.
  static Color Ash(Color c);
};

}  // namespace sb
