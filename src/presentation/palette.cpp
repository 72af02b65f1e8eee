#include "presentation/palette.h"

namespace sb {

Color Palette::Ash(Color c) {
  // Burnt wood keeps a hint of red over blue.
  float g = 0.45f * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) + 0.36f;
  return {g, 0.97f * g, 0.94f * g, c.a};
}

}  // namespace sb
