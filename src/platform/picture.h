// Pictures written to files with the interface toolkit: charts and other images for
// people reading an automated run, drawn by the same renderer as the screenshots.
//
// Contract:
// - Picture::SavePng(w, h, background, paint, path) runs one repaint pass of the
//   interface toolkit in which paint() draws with Gui calls, in pixels of the picture
//   (origin top-left, y down; the pass starts with the identity matrix, and paint may
//   set its own). The quads are drawn with SDL's software renderer onto an offscreen
//   w x h surface cleared to background, without the world, and written as a PNG.
// - Needs no window and no SDL_Init; for headless runs and tests alike.
// - Not for use inside an interface pass. The toolkit's draw list is left exactly as
//   it was found, so the screen's own interface is not disturbed.
// - False, with a warning, when the size is outside 16..8192 or the surface or the
//   file cannot be made.
// - Left out: the world's sprites, anti-aliased lines, any format but PNG.
#pragma once
#include <functional>
#include <string>

#include "platform/math.h"

namespace sb {

class Picture {
 public:
  static constexpr int MinSize = 16, MaxSize = 8192;
  static bool SavePng(int w, int h, Color background, const std::function<void()>& paint,
                      const std::string& path);
};

}  // namespace sb
