// The interface's draw list: what the immediate-mode toolkit hands the render backend.
//
// Contract:
// - The toolkit appends quads during a Repaint pass, in screen pixels with the
//   origin at the top-left and y downwards, already transformed by the interface
//   matrix and already clipped. The backend draws them in order, after the world,
//   with normal alpha blending, and clears the list after presenting.
// - Uv is in texture space (0..1, v upwards, as Texture rows are stored).
// - A null texture means a plain quad filled with the tint.
#pragma once
#include <vector>

#include "platform/math.h"
#include "platform/texture.h"

namespace sb {

struct GuiQuad {
  const Texture* Tex = nullptr;
  Rect Dst;                 // screen pixels, top-left origin
  Rect Uv{0, 0, 1, 1};      // texture coordinates, bottom-left origin
  Color Tint;
};

class GuiDrawList {
 public:
  void Clear() { _quads.clear(); }
  void Add(const GuiQuad& q) { _quads.push_back(q); }
  const std::vector<GuiQuad>& Quads() const { return _quads; }

 private:
  std::vector<GuiQuad> _quads;  // capacity is kept between frames
};

}  // namespace sb
